#pragma once
// A story's endings. Without txts/Endings.txt a story has one ending, the dialogue
// "Ending", as it always had. With it, the story lists its endings, three lines each:
// the requirement that chooses it, the dialogue (under dial/) that plays it, and its
// name, which the journal writes and the main menu counts ("Endings seen: 2 of 4").
// When txts/EndingReqr.txt holds, the first ending whose requirement holds is played;
// when none does, the last.

#include <string>
#include <vector>

class SeenBlocks;
class TForm1;

inline constexpr const char* kEndingsFile = "txts/Endings.txt";

struct EndingRecord {
  std::string Requirement, Dialogue, Name;
  int Line = 0;  // of the requirement, from 1; 0 for the sole ending of a story without the list
};

struct EndingProblem {
  int Line = 0;
  std::string What, Text;
};

// The one ending of a story without the list.
EndingRecord SoleEnding();

// The records of the list's lines; a record cut short, or without a dialogue or a
// name, or with a name given before, is a problem at its line and is left out.
std::vector<EndingRecord> ReadEndingList(const std::vector<std::string>& lines, std::vector<EndingProblem>& problems);

struct StoryEndings {
  std::vector<EndingRecord> Endings;  // never empty
  bool Listed = false;                // the story has txts/Endings.txt
};

// The story's endings from the list at `path` (an absent file: the sole ending). An
// unreadable list, or one without a usable record, throws GameError at its line.
StoryEndings ReadStoryEndings(const std::string& path);

// Which ending the town has reached: the first whose requirement holds, else the last.
const EndingRecord& ChooseEnding(const TForm1& f, const StoryEndings& endings);

// The endings the player has seen, kept with the seen text (state/SeenBlocks.h).
void MarkEndingSeen(SeenBlocks& seen, const std::string& name);
struct EndingsSeenCount {
  int Seen = 0, Of = 0;
};
EndingsSeenCount CountEndingsSeen(const SeenBlocks& seen, const std::vector<EndingRecord>& endings);
// For the story the game plays: nothing (0 of 0) for a story without the list or with a
// list that cannot be read.
EndingsSeenCount EndingsSeenIn(const TForm1& f);
std::string EndingsSeenText(EndingsSeenCount count);  // "Endings seen: 2 of 4"
