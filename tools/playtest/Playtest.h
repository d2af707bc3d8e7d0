#pragma once
// Automatic playtests: whole games played headless through the real game code with
// random clicks, the clock fast-forwarded, and a report of what the games never saw.

#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

struct PlaytestOptions {
  std::string Folder = ".";
  int Games = 20;
  uint64_t Seed = 1;
  int Days = 14;  // each game ends after this many game days (or a step budget)
  bool ByDay = false;  // also print the town at the start of each day
  // Play from this saved game instead of a new game: a slot of the folder ("1" to "3",
  // its saves/SaveSlotN.txt) or a slot file's path; empty for a new game. Each game
  // then lasts Days more days from the slot's day.
  std::string From;
  bool Rest = false;   // with Pace: the careful player rests through the nights
  bool Pace = false;   // measure the pacing of careful games instead (Pace.h)
};

// The slot file --from names: FOLDER/saves/SaveSlotN.txt for "1" to "3", else the
// text itself as a path.
std::string SlotFileOf(const PlaytestOptions& options);

struct AttributeRange {
  int64_t Sum = 0;
  int32_t Min = 0, Max = 0;
};
// Adds one game's value; the first value added sets the bounds.
void AddTo(AttributeRange& r, int32_t v, bool first);

// The town as a day began, over the games that reached that day.
struct TownOnADay {
  int Games = 0;
  std::vector<AttributeRange> Attributes = std::vector<AttributeRange>(11);
};

struct ErrorSeen {
  int Count = 0;
  int FirstGame = 0;  // counted from 1, to replay it
};

// A line of a file: "dial/X.txt" and its 1-based line number.
using FileLine = std::pair<std::string, int>;

struct PlaytestReport {
  int Games = 0;
  std::map<std::string, ErrorSeen> Errors;  // by message
  // Everything there is to see, and what the games showed. A block is known by its
  // requirement line, an answer by its requirement line.
  std::set<std::string> Dialogues, DialoguesShown;
  std::set<FileLine> Blocks, BlocksShown;
  std::map<FileLine, std::string> Answers;  // with the answer's text
  std::set<FileLine> AnswersOffered;
  int GamesEnded = 0;            // games in which an ending dialogue was shown
  // The story's endings in its own order (one, "Ending", without txts/Endings.txt),
  // the dialogue file that plays each, and the games that reached each.
  std::vector<std::string> EndingNames;
  std::map<std::string, std::string> EndingOfDialogue;  // "dial/Ending.txt" -> "Ending"
  std::map<std::string, int> EndingGames;
  // Story flags the games set, and those a requirement looked at while they were set:
  // a flag set and never tested again closes no thread.
  std::set<std::string> FlagsSet, FlagsTestedWhileSet;
  // The speakers the credits name (txts/Credits.txt lines that begin with a speaker's
  // name from speakers/MasterDoc.txt), and every speaker a game showed.
  std::vector<std::string> CreditedSpeakers;
  std::set<std::string> SpeakersShown;
  int EventsStarted = 0;
  // For every event that started after a dialogue of the same play (not across a
  // load): the minutes of town time since that dialogue ended, the event's own
  // minute included, to see how soon events follow scenes.
  std::vector<int32_t> EventsAfterScene;
  std::map<FileLine, int> EndingBlocks;  // a block of an ending -> the games that showed it
  // For the games that never reached the ending: each condition of the ending's
  // requirement that was false at their end ("LampLit missing"), in how many of them.
  std::map<std::string, int> EndingMissedBy;
  std::vector<AttributeRange> Attributes = std::vector<AttributeRange>(11);
  AttributeRange Days;  // the day each game ended on
  std::map<int32_t, TownOnADay> ByDay;  // day 1 is the town as a new game sets it up
  // Games that spent their step budget before their last day, by the screen they
  // were left on: a menu with no way out, a dialogue that never ends.
  std::map<std::string, int> Stuck;
};

// The speakers whose names begin a line of the credits, in the credits' order.
std::vector<std::string> CreditedSpeakers(const std::vector<std::string>& credits,
                                          const std::vector<std::string>& speakers);

// Plays the games; their saves go to a temporary folder that is removed afterwards.
PlaytestReport Playtest(const PlaytestOptions& options);
void PrintReport(const PlaytestReport& report, const PlaytestOptions& options, double seconds,
                 std::ostream& out);

// The program: vellmoor-playtest [FOLDER] [--games N] [--seed S] [--days D] [--by-day]; returns
// the exit code (1 when the games raised an error or one was stuck, 2 for a bad
// command line).
int RunPlaytest(int argc, const char* const* argv, std::ostream& out);
