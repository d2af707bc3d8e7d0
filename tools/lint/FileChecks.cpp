// The check of a few files on their own, as the game asks for it after a live reload:
// each file is checked by what it is (a dialogue, a list, a menu, a picture), and
// only the findings in those files are kept.
#include "ContentChecker.h"

#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"
#include "state/GameState.h"

#include <algorithm>
#include <filesystem>

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// "dial/Chat/Smith.txt" -> "Chat/Smith".
std::string NameIn(const std::string& relative, size_t prefix) {
  return relative.substr(prefix, relative.size() - prefix - 4);
}

int Rank(Severity s) { return s == Severity::Error ? 0 : s == Severity::Warning ? 1 : 2; }

}  // namespace

// The screen a menu is shown on, as the clicks reach it: the town, the dice table, the
// save and load menus, a place (a button of the town leads to it), else a menu screen.
int32_t ContentChecker::StateOfMenu(const std::string& name) {
  if (name == "Town") return StateTown;
  if (name == "DiceGame") return StateDiceGame;
  if (name == "SaveMenu" || name == "LoadMenu") return StateSubMenu;
  if (name == "MainMenu" || name == "GameMenu") return StateMenu;
  if (const std::vector<MenuButton>* town = Menu("Town", At("txts/Town.txt", 1)))
    for (const MenuButton& b : *town)
      if (b.target == name) return StatePlaceMenu;
  return StateMenu;
}

// A menu's records and every target, as the whole check reads them, without walking on
// into the menus, lists and dialogues they lead to.
void ContentChecker::CheckOneMenu(const std::string& name, const Where& from) {
  onlyMenu_ = name;
  VisitMenu(name, StateOfMenu(name), from);
  onlyMenu_.clear();
}

std::vector<Finding> ContentChecker::CheckFiles(const std::vector<std::string>& relatives) {
  for (const std::string& relative : relatives) {
    if (!StoryPathExists(PathOf(relative))) continue;  // an optional file the story lacks
    const Where top = At(relative, 1);
    if (relative == "dial/EventsMaster.txt") CheckEvents();
    else if (relative == "dial/NewGame/SMaster.txt") CheckNewGameList(relative, 12);
    else if (relative == "dial/NewGame/EMaster.txt") CheckNewGameList(relative, 1);
    else if (StartsWith(relative, "dial/Actions/") && EndsWith(relative, ".txt")) CheckActionList(NameIn(relative, 13), top);
    else if (StartsWith(relative, "dial/") && EndsWith(relative, ".txt")) NeedDialogue(NameIn(relative, 5), top);
    else if (relative == "txts/Story.txt") CheckStorySettings();
    else if (relative == "txts/EndingReqr.txt" || relative == "txts/Endings.txt") CheckEnding();
    else if (relative == "txts/Credits.txt") CheckCredits();
    else if (relative == "txts/TownLayers.txt") CheckTownLayers();
    else if (relative == "txts/EventRest.txt") CheckEventRest();
    else if (StartsWith(relative, "txts/") && EndsWith(relative, ".txt")) CheckOneMenu(NameIn(relative, 5), top);
    else if (relative == "speakers/MasterDoc.txt") Portraits();
    else if (relative == "images/Button.png" && NeedPicture(relative, top)) CheckButtonFrame();
    else if (EndsWith(relative, ".jpg") || EndsWith(relative, ".png")) NeedPicture(relative, top);
  }
  std::vector<Finding> found;
  for (const Finding& f : findings_.Sorted())
    for (const std::string& relative : relatives)
      if (f.where.file == MessageInUtf8(relative) || f.where.file == MessageInUtf8(PathOf(relative))) {
        found.push_back(f);
        break;
      }
  std::stable_sort(found.begin(), found.end(),
                   [](const Finding& a, const Finding& b) { return Rank(a.severity) < Rank(b.severity); });
  return found;
}

std::string FirstFindingIn(const std::string& root, const std::vector<std::string>& relatives) {
  ContentChecker checker(root);
  const std::vector<Finding> found = checker.CheckFiles(relatives);
  return found.empty() ? "" : FormatFinding(found.front());
}
