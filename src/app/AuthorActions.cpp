/*
 * Turns the inspector's keys into changes of the running game. InspectorKey takes a key only while
 * the overlay is shown and the history is closed, then hands it to a helper that moves a selection
 * or changes PEff or Attrib. The picked flag and scene are remembered in f.Author by their text,
 * and the lists they step through are gathered anew at each press from the game's state and the
 * data files. The author's changes are recorded in f.Author beside the change itself.
 */
#include "app/AuthorActions.h"

#include "form/TForm1.h"
#include "dialogue/EventList.h"
#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "platform/GameError.h"
#include "platform/Keys.h"
#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

// The lines of a file, or none when it cannot be read: the inspector only offers.
std::vector<std::string> LinesOf(const TForm1& f, const std::string& relative) {
  try {
    return ReadLines(f.DataPath(relative));
  } catch (const GameError&) {
    return {};
  }
}

// Breaks the line into alternatives and those at their stars, then keeps the entries that read as
// flag conditions, so attribute or clock conditions are never offered. Flags already listed are
// passed over, which keeps the order of first appearance.
void AddFlagsOf(const std::string& line, std::vector<std::string>& flags, bool clock, bool alternatives) {
  for (const std::string& part : SplitAlternatives(line, alternatives)) {
    for (const std::string& entry : SplitAtStars(part)) {
      const Condition c = ReadCondition(entry, clock);
      if (c.Kind == ConditionKind::Flag && std::find(flags.begin(), flags.end(), c.Text) == flags.end())
        flags.push_back(c.Text);
    }
  }
}

// Requirement and effect lines of the dialogue on screen.
void AddDialogueFlags(const TForm1& f, std::vector<std::string>& flags) {
  const DialogueOutline outline = OutlineDialogue(f.Texts);
  // An index outside Texts, negative included, reads as an empty line instead of reaching past the
  // vector's ends.
  auto line = [&](int k) { return k >= 0 && k < static_cast<int>(f.Texts.size()) ? f.Texts[static_cast<size_t>(k)] : ""; };
  for (const BlockOutline& b : outline.Blocks) AddFlagsOf(line(b.Requirement), flags, f.Story.ClockConditions, f.Story.Alternatives);
  if (!outline.Closing) return;
  for (const EffectOutline& e : outline.Closing->Effects) {
    AddFlagsOf(line(e.Requirement), flags, f.Story.ClockConditions, f.Story.Alternatives);
    // An effect names its flag by the whole entry, while a requirement's flag is the text
    // ReadCondition took from it.
    for (const std::string& entry : SplitAtStars(line(e.Effect)))
      if (ReadEffectEntry(entry).What == EffectEntry::Flag && std::find(flags.begin(), flags.end(), entry) == flags.end())
        flags.push_back(entry);
  }
}

void PickFlag(TForm1& f, int step) {
  const std::vector<std::string> flags = FlagsToPick(f);
  if (flags.empty()) return;
  auto at = std::find(flags.begin(), flags.end(), f.Author.SelectedFlag);
  const int n = static_cast<int>(flags.size());
  // With nothing valid selected, a forward step starts from -1 and lands on the first flag, a
  // backward step starts from 0 and lands on the last.
  const int from = at == flags.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - flags.begin());
  // Adding n before the second remainder keeps the index from going negative: with 5 flags, from 0
  // and step -1, -1 % 5 is -1, then 4.
  f.Author.SelectedFlag = flags[static_cast<size_t>(((from + step) % n + n) % n)];
}

void ToggleFlag(TForm1& f) {
  const std::string& flag = f.Author.SelectedFlag;
  if (flag.empty()) return;
  auto& peff = f.PEff;
  const bool set = std::find(peff.begin(), peff.end(), flag) == peff.end();
  if (set) peff.push_back(flag);  // as a closing section adds a story flag
  else peff.erase(std::remove(peff.begin(), peff.end(), flag), peff.end());
  // The entry stays after the flag is cleared, so FlagsToPick still lists a flag that has left
  // PEff and F2 can set it again.
  f.Author.FlagsChanged[flag] = set;
}

void Nudge(TForm1& f, int amount) {
  const int a = f.Author.SelectedAttribute;
  // The direction goes into Subtract and the size into Amount: -10 becomes Subtract with Amount
  // 10. The running total keeps the sign, so ten up and one down add 9.
  EffectEntry change;
  change.What = EffectEntry::Change;
  change.Digit = a;
  change.Subtract = amount < 0;
  change.Amount = amount < 0 ? -amount : amount;
  f.Attrib[a] = ApplyChange(f.Attrib[a], change);  // as "7+1" would: no bounds
  f.Author.AttributesNudged[a] += amount;
}

void PickScene(TForm1& f, int step) {
  const std::vector<std::string> scenes = ScenesToStart(f);
  if (scenes.empty()) return;
  auto at = std::find(scenes.begin(), scenes.end(), f.Author.PickedScene);
  const int n = static_cast<int>(scenes.size());
  const int from = at == scenes.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - scenes.begin());
  f.Author.PickedScene = scenes[static_cast<size_t>(((from + step) % n + n) % n)];
}

// The picked scene plays now, from the town, as the clock would start an event there:
// it ends back in the town.
void StartSceneNow(TForm1& f) {
  if (f.Author.PickedScene.empty() || f.GameState != StateTown) return;
  f.Author.OverlayShown = false;  // the scene is what the author wants to see
  f.ReturnState = StateTown;
  f.LoadDialogue(f.Author.PickedScene);
}

}  // namespace

std::vector<std::string> ScenesToStart(const TForm1& f) {
  std::vector<std::string> scenes;
  for (const EventRecord& event : SplitEvents(LinesOf(f, "dial/EventsMaster.txt")).records)
    if (std::find(scenes.begin(), scenes.end(), event.name) == scenes.end()) scenes.push_back(event.name);
  namespace fs = std::filesystem;
  std::vector<std::string> others;
  std::error_code ec;
  const fs::path dial = PathFromUtf8(f.DataPath("dial"));
  // The error_code forms keep a missing or unreadable folder from throwing; the walk just ends and
  // the scenes found so far are offered.
  for (auto it = fs::recursive_directory_iterator(dial, ec); !ec && it != fs::end(it); it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".txt") continue;
    std::string name = GenericUtf8(it->path().lexically_relative(dial));
    // Drops the four characters of ".txt", checked just above, leaving the name LoadDialogue is
    // given: "dial/Inn/Cook.txt" becomes "Inn/Cook".
    name.resize(name.size() - 4);
    if (name.rfind("Actions/", 0) == 0 || name == "EventsMaster" || name.rfind("NewGame/", 0) == 0) continue;
    if (std::find(scenes.begin(), scenes.end(), name) == scenes.end()) others.push_back(name);
  }
  // Directory order is unspecified, so sorting keeps the steps of F10 predictable.
  std::sort(others.begin(), others.end());
  scenes.insert(scenes.end(), others.begin(), others.end());
  return scenes;
}

std::vector<std::string> FlagsToPick(const TForm1& f) {
  std::vector<std::string> flags;
  for (const std::string& flag : f.PEff)
    if (std::find(flags.begin(), flags.end(), flag) == flags.end()) flags.push_back(flag);
  for (const auto& [flag, set] : f.Author.FlagsChanged)
    if (std::find(flags.begin(), flags.end(), flag) == flags.end()) flags.push_back(flag);
  if (f.GameState == StateDialogue) AddDialogueFlags(f, flags);
  // Looping and leaving after one pass also covers an empty or unreadable file, where taking the
  // first line directly would be out of range.
  for (const std::string& line : LinesOf(f, "txts/EndingReqr.txt")) {
    AddFlagsOf(line, flags, f.Story.ClockConditions, f.Story.Alternatives);
    break;  // the ending reads its first line only
  }
  for (const EventRecord& event : SplitEvents(LinesOf(f, "dial/EventsMaster.txt")).records)
    AddFlagsOf(event.requirement, flags, f.Story.ClockConditions, f.Story.Alternatives);
  std::vector<std::string> lists;
  for (const std::string& name : StoryFolderNames(f.DataPath("dial/Actions")))
    if (Utf8FromPath(PathFromUtf8(name).extension()) == ".txt") lists.push_back("dial/Actions/" + name);
  for (const std::string& list : lists) {
    const std::vector<std::string> lines = LinesOf(f, list);
    for (size_t k = 0; k < lines.size(); k += 2) AddFlagsOf(lines[k], flags, f.Story.ClockConditions, f.Story.Alternatives);
  }
  return flags;
}

bool InspectorKey(TForm1& f, int key, int modifiers) {
  if (!f.Author.OverlayShown || f.HistoryOpen()) return false;
  const int step = (modifiers & ModShift) ? -1 : 1;
  if (key == FunctionKey(1)) {
    PickFlag(f, step);
  } else if (key == FunctionKey(2)) {
    ToggleFlag(f);
  } else if (key == FunctionKey(4)) {
    // Adding 10 keeps the remainder positive, so 0 with step -1 gives 9. Attribute 10 can never be
    // selected.
    f.Author.SelectedAttribute = (f.Author.SelectedAttribute + step + 10) % 10;
  } else if (key == KeyPageUp || key == KeyPageDown) {
    Nudge(f, (key == KeyPageUp ? 1 : -1) * ((modifiers & ModShift) ? 10 : 1));
  } else if (key == FunctionKey(10)) {
    PickScene(f, step);
  } else if (key == FunctionKey(12)) {
    // Counts as handled even when no scene could start, and skips the refresh below, which is for
    // changes made in place.
    StartSceneNow(f);
    return true;
  } else {
    return false;
  }
  // The layers must be refreshed before the redraw, or the town would be painted with the old
  // ones.
  if (f.GameState == StateTown) f.RefreshTownLayers();  // a layer may follow the flag
  f.Redraw();
  return true;
}
