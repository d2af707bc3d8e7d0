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
  int Days = 5;  // each game ends after this many game days (or a step budget)
};

struct AttributeRange {
  int64_t Sum = 0;
  int32_t Min = 0, Max = 0;
};

struct PlaytestReport {
  int Games = 0;
  std::map<std::string, int> Errors;  // message -> how many times it was raised
  // Everything there is to see ("dial/X.txt" and 1-based lines) and what was seen.
  std::set<std::string> Dialogues, DialoguesStarted;
  std::set<std::pair<std::string, int>> Blocks, BlocksShown;
  std::map<std::pair<std::string, int>, std::string> Answers;  // where -> its text
  std::set<std::pair<std::string, int>> AnswersOffered;
  int GamesEnded = 0;                               // games that reached the Ending
  std::map<int, int> EndingBlocks;                  // Ending block line -> games that showed it
  std::vector<AttributeRange> Attributes = std::vector<AttributeRange>(11);
};

PlaytestReport Playtest(const PlaytestOptions& options);
void PrintReport(const PlaytestReport& report, const PlaytestOptions& options, double seconds,
                 std::ostream& out);

// The program: vellmoor-playtest [FOLDER] [--games N] [--seed S] [--days D]; returns
// the exit code (1 when the games raised an error, 2 for a bad command line).
int RunPlaytest(int argc, const char* const* argv, std::ostream& out);
