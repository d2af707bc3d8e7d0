/*
 * Turns the lines of a story's settings into a StorySettings by way of one table of keys.
 * LoadStorySettings reads the file, and ParseStorySettings starts from the defaults and lets
 * WalkKeyValueLines split the lines. For each pair FindKey looks up the row, and SetValue checks
 * the value and stores it through the row's member pointer. A row's Type decides which of its
 * member pointers is set, and so which one may be followed. Parsing gathers problems without
 * throwing; loading then throws the first one that is more than a warning.
 */
#include "state/StorySettings.h"

#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"

#include <filesystem>

namespace {

// The values follow the field order of StorySettingKey, so a field added or moved there must be
// matched in all three builders. The pointers a switch does not use are null, and SetValue never
// follows them because it goes by Type.
StorySettingKey SwitchKey(const char* name, bool StorySettings::*flag, const char* what) {
  return {name, StorySettingKey::Switch, flag, nullptr, 0, 1, nullptr, what};
}

StorySettingKey NumberKey(const char* name, int32_t StorySettings::*value, int32_t min, int32_t max,
                          const char* what) {
  return {name, StorySettingKey::Number, nullptr, value, min, max, nullptr, what};
}

// `kind` must be Text or Label, since SetValue follows Words for those two only. The minimum of 1
// just describes the rule: SetValue refuses an empty value by itself and does not read Min here.
StorySettingKey WordsKey(const char* name, StorySettingKey::Kind kind, std::string StorySettings::*words,
                         int32_t max, const char* what) {
  return {name, kind, nullptr, nullptr, 1, max, words, what};
}

// Names must match exactly, capitals included. The pointer leads into the static table, so it
// stays valid for the rest of the run; null means an unknown key.
const StorySettingKey* FindKey(const std::string& name) {
  for (const StorySettingKey& key : StorySettingKeys())
    if (name == key.Name) return &key;
  return nullptr;
}

// Stores `value` for `key`, or says what is wrong with it.
std::optional<std::string> SetValue(const StorySettingKey& key, const std::string& value,
                                     StorySettings& settings) {
  // Each branch makes all its checks before it stores, so a refused value leaves the setting as it
  // was.
  if (key.Type == StorySettingKey::Text || key.Type == StorySettingKey::Label) {
    if (value.empty()) return InQuotes(key.Name).append(" needs a value");
    // The limit counts bytes, not letters: a letter that takes two bytes in UTF-8 counts twice, so
    // 41 of them are already too long for a title of 80.
    if (value.size() > static_cast<size_t>(key.Max))
      return InQuotes(key.Name).append(" is too long (at most ").append(std::to_string(key.Max)).append(" bytes)");
    if (key.Type == StorySettingKey::Label && !IsStoryName(value))
      return InQuotes(key.Name).append(" takes letters, digits, dots and dashes only");
    // Reading the bytes as unsigned matters: with a signed char, the bytes of UTF-8 letters from
    // 0x80 up would be negative, fall below 0x20 and be refused. A tab counts as a control
    // character too.
    for (unsigned char c : value)
      if (c < 0x20 || c == 0x7F) return InQuotes(key.Name).append(" holds a control character");
    settings.*key.Words = value;
    return std::nullopt;
  }
  if (key.Type == StorySettingKey::Switch) {
    // Just these two spellings pass; "On", "1" or a value with a space after it is an error and
    // not a silent "off". That is why the next line needs to compare with "on" alone.
    if (value != "on" && value != "off") return InQuotes(key.Name).append(" takes \"on\" or \"off\"");
    settings.*key.Flag = value == "on";
    return std::nullopt;
  }
  std::optional<int32_t> number = ParseInt32(value);
  // The empty result is tested first, because the number may not be read without one. Both bounds
  // are allowed: start-hour=23 is stored, start-hour=24 is refused.
  if (!number || *number < key.Min || *number > key.Max)
    return InQuotes(key.Name) + " takes a whole number from " + std::to_string(key.Min) + " to " +
           std::to_string(key.Max);
  settings.*key.Value = *number;
  return std::nullopt;
}

}  // namespace

// The table is built at the first call and lives until the program ends, which is what lets
// FindKey hand out pointers to its rows. Defaults are not held here but in the initialisers of
// StorySettings, so a row's range has to include its field's default.
const std::vector<StorySettingKey>& StorySettingKeys() {
  static const std::vector<StorySettingKey> keys = {
      SwitchKey("escape", &StorySettings::EscapeGoesBack,
                "Escape goes back one step: a place to the town, a sub-menu to its menu"),
      SwitchKey("rewind", &StorySettings::Rewind,
                "in a dialogue Backspace, a button or the wheel past the oldest line takes back the last choice"),
      SwitchKey("journal", &StorySettings::Journal,
                "J or a \"Journal\" button shows the days and scenes played; the day's notice stays until a click"),
      SwitchKey("ledger", &StorySettings::Ledger,
                "the journal's second page shows the town in numbers; hiring and dismissing tell a guard's pay"),
      SwitchKey("skip", &StorySettings::SkipSeen,
                "Ctrl or S skips text already seen in any run; A lets the lines go on by themselves"),
      SwitchKey("reading", &StorySettings::ReadingAids,
                "answers show their key numbers, a hint tells how to go on, the outline and coins keep contrast"),
      SwitchKey("reflow", &StorySettings::Reflow,
                "spoken lines and answers wrap by their width on screen inside the dialogue's frame "
                "(left of the portrait, with a margin), not after a count of characters"),
      SwitchKey("speed", &StorySettings::SpeedControl,
                "the town's clock runs at 1x, 3x or 10x, or rests until morning (keys 1, 2, 3 and R, "
                "and buttons under the clock)"),
      SwitchKey("night-rest", &StorySettings::NightRest,
                "the town's nights (20:00 to 6:00) pass at the rest's pace by themselves, stopping for "
                "any scene; choosing a speed during a night watches that night instead"),
      SwitchKey("autosave", &StorySettings::Autosave,
                "an autosave at the start of every day and before the ending (the load menu's "
                "\"LoadAuto\"); F5 quicksaves and F9 quickloads"),
      SwitchKey("clock-conditions", &StorySettings::ClockConditions,
                "requirements may test the clock: @hour>N, @hour<N (0 to 23), @day>N, @day<N "
                "(from 1) and @night (20:00 to 6:00), each a condition that must hold"),
      SwitchKey("alternatives", &StorySettings::Alternatives,
                "a requirement may give alternatives separated by \"|\" and holds when any of them "
                "holds: \"GrainShared|GrainHoarded\", \"Met*3>20|Bell\" (\"*\" binds first)"),
      SwitchKey("dialogue-numbers", &StorySettings::DialogueNumbers,
                "a dialogue's spoken lines and answers may write {coins}, {day}, {guards} and the other "
                "attributes by name, as the action texts do; the game fills them in"),
      NumberKey("start-hour", &StorySettings::StartHour, 0, 23,
                "a new game begins at this hour of its first day (0 is midnight)"),
      NumberKey("alms-per-day", &StorySettings::AlmsPerDay, 0, 100,
                "\"Donate\" gives a coin for respect this many times a day, then says so "
                "(text Donate.Limit); 0: no limit"),
      SwitchKey("dice-table", &StorySettings::DiceTableTalks,
                "the dice table says both totals and the result in words and keeps them "
                "until the next click; leaving a round once his total is known loses the stake"),
      WordsKey("title", StorySettingKey::Text, &StorySettings::Title, 80,
               "the story's title: the window's title, and the name of its published files"),
      WordsKey("author", StorySettingKey::Text, &StorySettings::Author, 80, "who wrote the story"),
      WordsKey("id", StorySettingKey::Label, &StorySettings::Id, 64,
               "the story's own name, in letters, digits, dots and dashes: a story file's saves "
               "are kept under it"),
      WordsKey("version", StorySettingKey::Label, &StorySettings::Version, 32,
               "the story's version, in letters, digits, dots and dashes: part of its published files' names"),
  };
  return keys;
}

StorySettings ParseStorySettings(const std::vector<std::string>& lines,
                                 std::vector<StorySettingProblem>* problems) {
  StorySettings settings;
  // An unknown key is only a warning, while a known key with a bad value is an error. When a key
  // comes twice, the last good value stands: start-hour=6 followed by start-hour=30 keeps 6 and
  // notes an error for the second line.
  auto take = [&](const std::string& name, const std::string& value) -> std::optional<KeyValueVerdict> {
    const StorySettingKey* key = FindKey(name);
    if (!key) return KeyValueVerdict{true, "unknown setting \"" + name + "\"; the game passes over it"};
    if (std::optional<std::string> wrong = SetValue(*key, value, settings)) return KeyValueVerdict{false, *wrong};
    return std::nullopt;
  };
  WalkKeyValueLines(lines, "expected a setting as key=value", take, problems);
  return settings;
}

void LoadStorySettings(const std::string& path, StorySettings& settings) {
  if (!StoryPathExists(path)) {
    // Resetting matters when `settings` still holds another story's values; without it they would
    // carry over into a story that has no file.
    settings = StorySettings{};
    return;
  }
  std::vector<StorySettingProblem> problems;
  // The lines are read before `settings` is touched, so if reading throws, the former settings
  // remain.
  const std::vector<std::string> lines = ReadLines(path);
  settings = ParseStorySettings(lines, &problems);
  // Problems come in the order of their lines, so the error thrown is the topmost one. Warnings
  // are passed over without a word here; a caller that wants them must use ParseStorySettings.
  for (const StorySettingProblem& p : problems)
    if (!p.Warning) FailAt(path, p.Line, p.What, p.Text);
}
