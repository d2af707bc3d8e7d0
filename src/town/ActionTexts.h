#pragma once
// A story's own words for the built-in actions: "txts/ActionTexts.txt" holds one
// "KEY=text" line each (blank lines and lines starting with "#" are passed over). A
// key names one text of an action ("Pray", "Pray.Again", "Donate.NoCoin" …, see
// ActionTextKeys), optionally for one place only ("Market.Donate" beats "Donate" at
// the market). "ACTION.Night" closes an action from 20:00 to 6:00: it then changes
// nothing, costs no time and says that text. A text may name the town's numbers in
// braces ("{respect}", see ActionPlaceholders) and start a new line with "\n".
// Without the file every action says what the classic game says, word for word.

#include "state/ActionTexts.h"
#include "state/GameState.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

inline constexpr const char* kActionTextsFile = "txts/ActionTexts.txt";

struct ActionTextKey {
  std::string Name;     // "Pray.Again"
  std::string Builtin;  // what the game says without the file
};

// Every text an action says, with the classic game's words.
const std::vector<ActionTextKey>& ActionTextKeys();
// The actions a "Night" text can close.
const std::vector<std::string>& ActionNames();
// The names a text may write in braces, in the order they are listed for authors.
const std::vector<std::string>& ActionPlaceholders();

// Reads the lines; `problems` gets every finding.
ActionTexts ParseActionTexts(const std::vector<std::string>& lines,
                             std::vector<ActionTextProblem>* problems = nullptr);

// The game's read of the file at `path`: no texts without it. Throws GameError for
// the first error after storing what could be read into `texts`.
void LoadActionTexts(const std::string& path, ActionTexts& texts);

// The key without its place ("Market.Donate" -> "Donate"), when the rest is a known key.
std::string KeyWithoutPlace(const std::string& key);
bool IsActionTextKey(const std::string& key);

// The placeholders of `text` that are not known ("{respcet}"), each once.
std::vector<std::string> UnknownPlaceholders(const std::string& text);
std::vector<std::string> UnknownPlaceholders(const std::string& text, const std::vector<std::string>& known);

// What a dialogue's words may write in braces with the story's "dialogue-numbers"
// switch: the action texts' names and "day".
const std::vector<std::string>& DialoguePlaceholders();
// A dialogue's line with every known "{name}" filled from the town and `day`; other
// braces stay as written.
std::string WithNumbers(const std::string& text, const AT& attrib, int32_t day);

// The guards the town can support: one for every twenty heads, rounded.
int64_t SupportedGuards(const AT& attrib);
