/*
 * Finds the words an action shows and fills in the town's numbers. ParseActionTexts keeps the
 * story's own texts by their full key, with or without a place in front. Say then takes the
 * place's text, else the story's common one, else the built-in one from ActionTextKeys, and Filled
 * puts in the values and line breaks. Dialogue text goes through WithNumbers instead, which shares
 * the placeholder search and the values. The lists of keys and placeholders also serve to tell
 * unknown names from known ones.
 */
#include "town/ActionTexts.h"

#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"
#include "town/Settlement.h"

#include <algorithm>
#include <filesystem>

namespace {

// Two characters, a backslash and an "n", not a real line break.
const char kLineBreak[] = "\\n";  // as written in the file; shown as a new line

// The names here decide which keys a story may write: ParseActionTexts passes over a key that is
// missing from this list.
std::vector<ActionTextKey> BuildKeys() {
  std::vector<ActionTextKey> keys = {
      {"Pray", "You pray in the church and some of the people notice that"},
      {"Pray.Again", "And so you pray again"},
      {"AttendMass", "You attend the mass of the day."},
      {"AttendMass.Again", "There is no other mass today."},
      {"Donate", "You throw a coin in the urn."},
      {"Donate.NoCoin", "You do not have even a single coin."},
      {"Donate.Limit", "You have given all the alms you can today."},
      {"HireGuard", "You employ one more guard."},
      {"HireGuard.Full", "You have already reached the supported number of guards."},
      {"FireGuard", "You fired the worst performing guard."},
      {"FireGuard.Minimum", "You cannot fire another guard."},
      {"ManageGuards",
       "The maximum supported number of guards is {supported}.\\nYou currently employ {guards} "
       "guards.\\nYou need at least 6 guards."},
      {"CheckReputation.Respect.Low", "People do not respect you much."},
      {"CheckReputation.Respect.Fair",
       "You managed to earn yourself a fair emount of respect from the people."},
      {"CheckReputation.Respect.High", "People look up to you and recognize you as a just leader."},
      {"CheckReputation.Fear.Low", "People are not afraid of you."},
      {"CheckReputation.Fear.Fair",
       "You managed to establish a good control over situation thanks to the fear of your person."},
      {"CheckReputation.Fear.High", "Criminal elements tremble in fear of your swift and strict actions."},
      {"CheckProsperity", "An average farmer can earn {prosperity} golden coins a month."},
      {"CheckPopulation",
       "The number of farmers in town is {farmers}.\\nThe number of craftsmen in town is "
       "{craftsmen}.\\nThe number of merchants in town is {merchants}."},
      {"CheckCriminality", "On average {willing} people of 10 would be willing to commit a crime."},
  };
  // Every action can be closed at night; without its text it never is.
  for (const std::string& action : ActionNames()) keys.push_back({action + ".Night", ""});
  return keys;
}

// Null when the key has no built-in row, which is also how IsActionTextKey tells known keys from
// unknown ones.
const ActionTextKey* FindKey(const std::string& name) {
  for (const ActionTextKey& key : ActionTextKeys())
    if (name == key.Name) return &key;
  return nullptr;
}

// The value of each placeholder in the town as it stands.
std::string PlaceholderValue(const std::string& name, const AT& a) {
  static const char* const kAttributes[] = {"coins",       "guards",   "merchants", "craftsmen", "farmers",
                                            "prosperity",  "criminality", "respect",   "fear"};
  // A name's position is its index in Attrib: "coins" reads a[0], "criminality" a[6], "fear" a[8].
  // Reordering the names would show the wrong numbers.
  for (size_t i = 0; i < std::size(kAttributes); ++i)
    if (name == kAttributes[i]) return std::to_string(a[i]);
  // Widening the first term makes the whole sum 64-bit, so three large counts cannot overflow an
  // int32_t.
  if (name == "people") return std::to_string(static_cast<int64_t>(a[2]) + a[3] + a[4]);
  if (name == "supported") return std::to_string(SupportedGuards(a));
  // Criminality is scaled to people out of ten: 36 becomes 3.6 and shows as 4.
  if (name == "willing") return std::to_string(RoundHalfEven(static_cast<long double>(a[6]) / 10));
  return "{" + name + "}";  // unknown: left as written
}

// Calls `each` with every "{name}" of the text and where it starts.
template <class Each>
void ForEachPlaceholder(const std::string& text, Each each) {
  // The search goes on just after the opening brace, not after the closing one, so overlapping
  // names are reported too: "{a{b}" yields "a{b" and then "b".
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    const size_t close = text.find('}', open);
    // With no closing brace after this one there is none for any later one either, so the search
    // can end.
    if (close == std::string::npos) return;
    each(text.substr(open + 1, close - open - 1), open, close);
  }
}

// Copies the plain text between placeholders and the values in their place: with 5 coins, "You
// have {coins}." becomes "You have 5.". `copied` marks the end of what has already been dealt
// with.
std::string Filled(const std::string& text, const AT& attrib) {
  std::string out;
  size_t copied = 0;
  ForEachPlaceholder(text, [&](const std::string& name, size_t open, size_t close) {
    // A placeholder that starts inside the one just replaced is skipped; otherwise its part of the
    // text would be written twice and the substr length would wrap below zero.
    if (open < copied) return;
    out += text.substr(copied, open - copied) + PlaceholderValue(name, attrib);
    copied = close + 1;
  });
  out += text.substr(copied);
  // The mark and its replacement are both two characters long, so replacing in place shifts
  // nothing and at + 2 is just past the new line break.
  for (size_t at = out.find(kLineBreak); at != std::string::npos; at = out.find(kLineBreak, at + 2))
    out.replace(at, 2, "\r\n");
  return out;
}

}  // namespace

int64_t SupportedGuards(const AT& A) {
  const int64_t people = static_cast<int64_t>(A[2]) + A[3] + A[4];
  // Dividing as a floating-point number keeps the fraction for the rounding: 139 people give 6.95
  // and so 7 guards, where whole-number division would give 6.
  return RoundHalfEven(static_cast<long double>(people) / 20);
}

// BuildKeys makes a ".Night" key for each name here, so a new action gets its closing text by
// being added to this list.
const std::vector<std::string>& ActionNames() {
  static const std::vector<std::string> names = {
      "Sit",  "Pray",   "ManageGuards", "HireGuard",   "FireGuard", "Donate",    "CheckReputation",
      "CheckProsperity", "CheckPopulation", "CheckPatrols", "CheckCriminality", "Chat", "AttendMass"};
  return names;
}

const std::vector<ActionTextKey>& ActionTextKeys() {
  static const std::vector<ActionTextKey> keys = BuildKeys();
  return keys;
}

// Has to agree with PlaceholderValue: a name listed only here would pass the check yet appear on
// screen in its braces, and one handled only there would be reported as unknown.
const std::vector<std::string>& ActionPlaceholders() {
  static const std::vector<std::string> names = {"coins",      "guards",      "merchants", "craftsmen",
                                                 "farmers",    "people",      "prosperity", "criminality",
                                                 "willing",    "respect",     "fear",       "supported"};
  return names;
}

bool IsActionTextKey(const std::string& key) { return FindKey(key) != nullptr; }

std::string KeyWithoutPlace(const std::string& key) {
  // The whole key is tried first because built-in keys hold dots themselves: "Pray.Again" stays as
  // it is, while "Church.Pray.Again" loses "Church" at the first dot. A place name therefore
  // cannot contain a dot.
  if (IsActionTextKey(key)) return key;
  const size_t dot = key.find('.');
  if (dot == std::string::npos || dot == 0) return "";
  const std::string rest = key.substr(dot + 1);
  return IsActionTextKey(rest) ? rest : "";
}

std::vector<std::string> UnknownPlaceholders(const std::string& text) {
  return UnknownPlaceholders(text, ActionPlaceholders());
}

// "day" is kept apart because PlaceholderValue knows only the attributes; in an action's text
// "{day}" would stay as written.
const std::vector<std::string>& DialoguePlaceholders() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> all = ActionPlaceholders();
    all.push_back("day");
    return all;
  }();
  return names;
}

// Works as Filled does, but also knows "{day}" and leaves a written backslash and "n" alone.
std::string WithNumbers(const std::string& text, const AT& attrib, int32_t day) {
  std::string out;
  size_t copied = 0;
  ForEachPlaceholder(text, [&](const std::string& name, size_t open, size_t close) {
    if (open < copied) return;
    out += text.substr(copied, open - copied) + (name == "day" ? std::to_string(day) : PlaceholderValue(name, attrib));
    copied = close + 1;
  });
  return out + text.substr(copied);
}

// Lists each unknown name once, in the order of first appearance.
std::vector<std::string> UnknownPlaceholders(const std::string& text, const std::vector<std::string>& known) {
  std::vector<std::string> unknown;
  ForEachPlaceholder(text, [&](const std::string& name, size_t, size_t) {
    if (std::find(known.begin(), known.end(), name) == known.end() &&
        std::find(unknown.begin(), unknown.end(), name) == unknown.end())
      unknown.push_back(name);
  });
  return unknown;
}

// The place's own text wins over the common one. A text written as empty still counts as written,
// so "Pray=" silences the built-in words. Null means that the story wrote neither.
const std::string* ActionTexts::Written(const std::string& place, const std::string& key) const {
  auto own = texts_.find(place + "." + key);
  if (!place.empty() && own != texts_.end()) return &own->second;
  auto common = texts_.find(key);
  return common == texts_.end() ? nullptr : &common->second;
}

std::string ActionTexts::Say(const std::string& place, const std::string& key, const AT& attrib) const {
  if (const std::string* written = Written(place, key)) return Filled(*written, attrib);
  const ActionTextKey* builtin = FindKey(key);
  // A key that is neither written nor built in gives an empty text, not an error.
  return builtin ? Filled(builtin->Builtin, attrib) : "";
}

ActionTexts ParseActionTexts(const std::vector<std::string>& lines, std::vector<ActionTextProblem>* problems) {
  ActionTexts texts;
  auto take = [&](const std::string& key, const std::string& text) -> std::optional<KeyValueVerdict> {
    if (KeyWithoutPlace(key).empty())
      return KeyValueVerdict{true, "unknown action text \"" + key + "\"; the game passes over it"};
    // The full key is stored, place included, because Written looks it up in that form. A later
    // line with the same key replaces the earlier one.
    texts.texts_[key] = text;
    return std::nullopt;
  };
  WalkKeyValueLines(lines, "expected an action's text as KEY=text", take, problems);
  return texts;
}

void LoadActionTexts(const std::string& path, ActionTexts& texts) {
  if (!StoryPathExists(path)) {
    texts = ActionTexts{};
    return;
  }
  std::vector<ActionTextProblem> problems;
  const std::vector<std::string> lines = ReadLines(path);
  // The texts are stored before any error is thrown, so a broken line does not cost the others.
  // `take` gives only warnings, so the errors met here are lines without "=".
  texts = ParseActionTexts(lines, &problems);
  for (const ActionTextProblem& p : problems)
    if (!p.Warning) FailAt(path, p.Line, p.What, p.Text);
}
