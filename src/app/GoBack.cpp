// Escape as a step back, for a story with "escape=on" in txts/Story.txt: a place goes
// back to the town, an action's result to its place, the dice table to its place, a
// menu to the menu it was opened from, and the pause menu back to the game. In a
// dialogue, during the credits and on the main menu Escape still asks whether to quit.
#include "app/GoBack.h"

#include <algorithm>

void NoteMenuStep(TForm1& f, const TForm1::MenuStep& from, const std::string& to) {
  auto seen = std::find_if(f.MenuTrail.begin(), f.MenuTrail.end(),
                           [&](const TForm1::MenuStep& step) { return step.Menu == to; });
  if (seen != f.MenuTrail.end())
    f.MenuTrail.erase(seen, f.MenuTrail.end());
  else
    f.MenuTrail.push_back(from);
}

namespace {

// The pause menu of a game, opened from the town: Escape there resumes, as its
// "Resume" button would.
bool InPauseMenu(const TForm1& f) {
  return f.GameState == StateMenu && f.PauseMenu != "MainMenu" && f.CurrentMenu == f.PauseMenu &&
         f.ReturnState == StateTown;
}

bool BackThroughMenus(TForm1& f) {
  if (!f.MenuTrail.empty()) {
    TForm1::MenuStep step = f.MenuTrail.back();
    f.MenuTrail.pop_back();
    f.GameState = step.State;
    f.LoadMenu(step.Menu);
    return true;
  }
  if (!InPauseMenu(f)) return false;
  f.GameState = f.ReturnState;
  f.LoadMenu("Town");
  return true;
}

}  // namespace

bool TForm1::GoBack() {
  switch (GameState) {
    case StatePlaceMenu:
      GameState = StateTown;
      LoadMenu("Town");
      return true;
    case StateActionResult:
      GameState = StatePlaceMenu;
      LoadMenu(CurrentMenu);
      return true;
    case StateDiceGame:
      if (Timer3.Enabled()) return true;  // the throw ends first; Escape is not a way out of it
      if (MenuTrail.empty()) return false;
      DiceRefused = false;
      return BackThroughMenus(*this);
    case StateMenu:
    case StateSubMenu:
      return BackThroughMenus(*this);
    default:
      return false;  // a dialogue, the credits: the question as always
  }
}
