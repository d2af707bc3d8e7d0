// Menus: the six-line records, read by the game's own reader one record at a time so
// that a bad number in one record does not hide the others; then every target is
// followed the way the click dispatch reads it in the state the menu is shown in.
#include "ContentChecker.h"

#include "NearMiss.h"
#include "menus/MenuFile.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "state/GameState.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

// Matched exactly, case included. "DiceGame" and "Resume" are left out because MenuTarget handles
// both before it calls PlaceAction, which adds them back when it lists the valid targets.
const std::vector<std::string> kActions = {
    "Sit", "Pray", "ManageGuards", "HireGuard", "FireGuard", "Donate", "CheckReputation",
    "CheckProsperity", "CheckPopulation", "CheckPatrols", "CheckCriminality", "Chat",
    "AttendMass"};

bool IsAction(const std::string& target) {
  return std::find(kActions.begin(), kActions.end(), target) != kActions.end();
}

// Gives an empty string when no known name is near enough, so callers can append the result to a
// message without a test.
std::string DidYouMean(const std::string& wrong, const std::vector<std::string>& known) {
  std::optional<std::string> near = NearestName(wrong, known);
  return near ? "; did you mean " + *near + "?" : "";
}

std::string ListOf(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
  return list;
}

// Targets the menu screens act on themselves rather than naming a menu.
const std::set<std::string> kMenuCommands = {
    "ExitGame", "TurnSound", "Volume+", "Volume-", "Save1", "Save2", "Save3", "TextSize", "PlainFace"};

// Default stream formatting keeps the numbers short in a message: 0.5 prints as 0.5, where
// std::to_string would give 0.500000.
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

bool Outside(double v) { return v < 0 || v > 1; }

}  // namespace

const std::vector<ContentChecker::MenuButton>* ContentChecker::Menu(const std::string& name,
                                                                     const Where& from) {
  auto cached = menus_.find(name);
  if (cached != menus_.end()) return &cached->second;
  std::string relative = "txts/" + name + ".txt";
  const std::vector<std::string>* lines = Lines(relative, from);
  if (!lines) return nullptr;

  std::vector<MenuButton> buttons;
  for (size_t start = 0; start < lines->size(); start += 6) {
    size_t end = std::min(start + 6, lines->size());
    LineReader record(PathOf(relative), {lines->begin() + start, lines->begin() + end});
    int first = static_cast<int>(start) + 1;
    try {
      MenuButtons read = ReadMenuButtons(record);
      const CA& r = read.BCoor.at(0);
      buttons.push_back({first, r[1], r[2], r[3], r[4], read.BTarg.at(0), read.Labels.at(0)});
    } catch (const GameError& e) {
      // The record's reader counts its lines from 1; put them back in the file.
      Where where{PathOf(relative), first + record.LineNo() - 1};
      std::string what = e.what();
      size_t cut = what.find(": ", PathOf(relative).size() + 1);
      findings_.Error(where, cut == std::string::npos ? what : what.substr(cut + 2));
      continue;
    }
    const MenuButton& b = buttons.back();
    Where at{PathOf(relative), first};
    if (!(b.left < b.right && b.top < b.bottom))
      findings_.Warning(at, "the button's rectangle is empty (left " + Num(b.left) + ", top " +
                                Num(b.top) + ", right " + Num(b.right) + ", bottom " +
                                Num(b.bottom) + "): it can never be hovered or clicked");
    else if (Outside(b.left) || Outside(b.top) || Outside(b.right) || Outside(b.bottom))
      findings_.Warning(at, "the button's rectangle reaches outside the screen (edges are "
                            "fractions from 0 to 1)");
  }
  return &menus_.emplace(name, std::move(buttons)).first->second;
}

void ContentChecker::VisitMenu(const std::string& name, int32_t state, const Where& from) {
  if (!SafeName(name, "menu", from)) return;
  if (!MenuExists(name, from)) return;
  map_.Add(FileOf(from), "txts/" + name + ".txt", StoryMap::Link::Leads);
  if (LoadsMenuPicture(state)) NeedPicture("images/" + name + ".jpg", from);
  const std::string night = "images/" + name + ".Night.jpg";
  if ((state == StatePlaceMenu || state == StateDiceGame) && StoryPathExists(PathOf(night)))
    NeedPicture(night, from);  // the place at night
  if (state == StatePlaceMenu) places_.insert(name);
  const std::vector<MenuButton>* buttons = Menu(name, from);
  if (!buttons || !visitedMenus_.insert({name, state}).second) return;
  if (!onlyMenu_.empty() && name != onlyMenu_) return;  // a live check stops at the menus a target opens

  bool canPlay = false, loadsAuto = false, loadsQuick = false;
  int autoLine = 0;
  for (const MenuButton& b : *buttons) {
    canPlay = canPlay || b.target == "Play1c";
    loadsQuick = loadsQuick || b.target == "LoadQuick";
    if (b.target == "LoadAuto" && !loadsAuto) {
      loadsAuto = true;
      autoLine = b.line + 4;
    }
    MenuTarget(name, state, b);
  }
  if (state == StateDiceGame && !canPlay)
    findings_.Error(At("txts/" + name + ".txt", 1),
                    "the dice table has no \"Play1c\" button: no round can be played");
  if (story_.Autosave && loadsAuto && !loadsQuick)
    findings_.Warning(At("txts/" + name + ".txt", autoLine),
                      "the menu loads the autosave but not the quicksave that F5 writes: a player who quit "
                      "after F5 cannot take it up from here (add a \"LoadQuick\" button)");
}

void ContentChecker::MenuTarget(const std::string& menu, int32_t state, const MenuButton& b) {
  const std::string& t = b.target;
  Where at = At("txts/" + menu + ".txt", b.line + 4);
  if (t.empty()) {
    findings_.Error(at, "the button has no target");
    return;
  }
  // With the story's journal, a "Journal" button in the town or a menu opens it.
  if (t == "Journal" && story_.Journal && (state == StateTown || state == StateMenu || state == StateSubMenu)) return;
  switch (state) {
    case StateTown:
      if (t == "GameMenu") VisitMenu("GameMenu", StateMenu, at);
      else VisitMenu(t, StatePlaceMenu, at);
      return;
    case StatePlaceMenu:
      if (t == "Resume") VisitMenu("Town", StateTown, at);
      else if (t == "DiceGame") VisitMenu("DiceGame", StateDiceGame, at);
      else PlaceAction(menu, t, at);
      return;
    case StateDiceGame:
      if (t == "Play1c") NeedDicePictures(at);
      else VisitMenu(t, StatePlaceMenu, at);
      return;
    default:
      break;
  }
  // The menu screens (states 1 and 6).
  if (kMenuCommands.count(t)) return;
  if (t == "PauseMenu") {
    VisitMenu("MainMenu", StateMenu, at);
    VisitMenu("GameMenu", StateMenu, at);
  } else if (t == "MainMenu") {
    VisitMenu("MainMenu", state, at);
  } else if (t == "Resume") {
    VisitMenu("Town", StateTown, at);
  } else if (t == "SaveMenu" || t == "LoadMenu") {
    VisitMenu(t, StateSubMenu, at);
  } else if (t == "NewGame" || t == "Load1" || t == "Load2" || t == "Load3" || t == "LoadAuto" ||
             t == "LoadQuick") {
    NeedTownPictures(at);
    VisitMenu("Town", StateTown, at);
  } else {
    // Anything else is taken as a menu name, so a misspelt command is reported by MenuExists
    // unless a menu of that name is there.
    VisitMenu(t, state, at);
  }
}

void ContentChecker::PlaceAction(const std::string& place, const std::string& action,
                                 const Where& at) {
  if (!IsAction(action)) {
    std::vector<std::string> valid = kActions;
    valid.insert(valid.end(), {"DiceGame", "Resume"});
    findings_.Error(at, "\"" + action + "\" is no action of a place: the button does nothing" +
                            DidYouMean(action, valid) + " (a place's buttons take " +
                            ListOf(valid) + ")");
    return;
  }
  NeedPicture("images/Action.png", at);
  const std::string node = StoryMap::ActionNode(place, action);
  map_.Add(FileOf(at), node, StoryMap::Link::Leads);
  // Stays empty for actions that read no list here. At a place named Church, CheckPatrols gives
  // CheckPatrolsChurch, with no shared list to fall back on, unlike Chat.
  std::string list = action == "Chat" ? ChatListOf(place) : action == "CheckPatrols" ? "CheckPatrols" + place : "";
  if (action == "Sit") {
    map_.Add(node, "dial/Sit.txt", StoryMap::Link::Leads);
    NeedDialogue("Sit", at);
  } else if (!list.empty()) {
    map_.Add(node, "dial/Actions/" + list + ".txt", StoryMap::Link::Leads);
    CheckActionList(list, at);
  }
}

// A menu name without its button file is most often a typo: say so once, with the
// nearest menu that does exist, rather than once for its file and once for its picture.
bool ContentChecker::MenuExists(const std::string& name, const Where& from) {
  if (StoryFileExists(PathOf("txts/" + name + ".txt"))) return true;
  if (!missingMenus_.insert(name).second) return false;
  std::vector<std::string> menus;
  for (const std::string& file : FilesUnder("txts")) menus.push_back(file.substr(5, file.size() - 9));
  findings_.Error(from, "the menu \"" + name + "\" does not exist: txts/" + name +
                            ".txt cannot be opened" + DidYouMean(name, menus));
  return false;
}

// The list the game chats from at this place: its own when it has one.
std::string ContentChecker::ChatListOf(const std::string& place) {
  if (StoryFileExists(PathOf("dial/Actions/Chat" + place + ".txt")))
    return "Chat" + place;
  return "Chat";
}

void ContentChecker::NeedTownPictures(const Where& from) {
  for (const char* name : {"images/sky.jpg", "images/Town.png", "images/coin.png", "images/cog.png"})
    NeedPicture(name, from);
}

void ContentChecker::NeedDicePictures(const Where& from) {
  for (int face = 1; face <= 6; ++face)
    NeedPicture("images/DiceGame/Dice" + std::to_string(face) + ".png", from);
}
