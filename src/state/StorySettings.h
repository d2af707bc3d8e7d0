#pragma once
// A story's own switches, in "txts/Story.txt": the behaviours beyond the classic game
// that no picture implies (the speed control, Escape going back a step, the journal…).
// One "key=value" line each; blank lines and lines that start with "#" are passed over.
// A data folder without the file plays exactly as the classic game does: every switch
// is off and every number has its default.
//
// One table (StorySettingKeys) names every key: the reader, the content checker and
// the README's list all follow it. A feature asks the struct, never the file.

#include "state/KeyValueLines.h"
#include "platform/UserFolders.h"  // IsStoryName: what id= and version= take

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kStorySettingsFile = "txts/Story.txt";

struct StorySettings {
  // Add a field for each new key, and its row to the table in StorySettings.cpp.
  bool EscapeGoesBack = false;  // "escape=on": Escape goes back one step
  bool Rewind = false;          // "rewind=on": a dialogue's choices can be taken back
  bool Journal = false;         // "journal=on": the journal of days and scenes; notices linger
  bool Ledger = false;          // "ledger=on": the town in numbers; guards' pay told
  bool SkipSeen = false;        // "skip=on": seen text can be skipped, lines can go on by themselves
  bool ReadingAids = false;     // "reading=on": answer numbers, the go-on hint, contrast at night
  bool Reflow = false;          // "reflow=on": dialogue text flows to the frame's width, unbroken
  bool SpeedControl = false;    // "speed=on": 1×, 3×, 10× and the rest until morning in the town
  bool NightRest = false;       // "night-rest=on": the night passes as if R were pressed
  bool Autosave = false;        // "autosave=on": the autosave slot, and F5 / F9 quick save and load
  bool ClockConditions = false;  // requirements may test "@hour", "@day" and "@night"
  bool Alternatives = false;     // "alternatives=on": a requirement holds when any of its "|" parts holds
  bool DialogueNumbers = false;  // "dialogue-numbers=on": "{coins}", "{day}" ... in a dialogue's words
  int32_t StartHour = 0;         // a new game begins at this hour of day 1
  int32_t AlmsPerDay = 0;        // "Donate" raises respect this many times a day; 0: always
  bool DiceTableTalks = false;   // the dice table says both totals, keeps the result, and
                                 // a round left once his total is known is lost
  // The story's identity: its window's title, and the name its files travel under.
  std::string Title{};    // "title=The Fen Road"
  std::string Author{};   // "author=A. Reeve"
  std::string Id{};       // "id=fen-road": letters, digits, dots and dashes; names its saves' folder
  std::string Version{};  // "version=1.0": the same letters
};

struct StorySettingKey {
  const char* Name;
  enum Kind { Switch, Number, Text, Label } Type;
  bool StorySettings::*Flag;      // a switch: "on" or "off"
  int32_t StorySettings::*Value;  // a number: from Min to Max
  int32_t Min, Max;               // a text or a label: Max bytes at most, not empty
  std::string StorySettings::*Words;  // a text (any words), or a label (letters, digits, "." and "-")
  const char* What;  // one line for the README and the checker
};

const std::vector<StorySettingKey>& StorySettingKeys();

// Unknown keys are warnings (the game ignores them), everything else is an error (the
// game keeps that key's default).
using StorySettingProblem = KeyValueProblem;

// Reads the lines into settings, starting from the defaults, and lists every problem.
StorySettings ParseStorySettings(const std::vector<std::string>& lines,
                                 std::vector<StorySettingProblem>* problems = nullptr);

// The game's read of the data folder's file at `path`: the defaults without the file.
// Throws GameError ("path:line: what: "text"") for the first error, after storing the
// settings that could be read into `settings`, so a broken line costs only its key.
void LoadStorySettings(const std::string& path, StorySettings& settings);
