// Escape as a step back, for a story with "escape=on" in txts/Story.txt: a place goes
// back to the town, an action's result to its place, the dice table to its place, a
// menu to the menu it was opened from, and the pause menu back to the game. A
// dialogue of a game in play pauses, as the town does. In the intro's and the
// credits' dialogues, during the credits and on the main menu Escape still asks
// whether to quit.
#include "app/GoBack.h"

#include "menus/ScreenChange.h"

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
         (f.ReturnState == StateTown || f.ReturnState == StateDialogue);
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
  if (DialoguePaused(f)) {
    ResumeDialogue(f);
    return true;
  }
  f.GameState = f.ReturnState;
  f.LoadMenu("Town");
  return true;
}

bool StepBack(TForm1& f) {
  switch (f.GameState) {
    case StatePlaceMenu:
      f.GameState = StateTown;
      f.LoadMenu("Town");
      return true;
    case StateActionResult:
      f.GameState = StatePlaceMenu;
      f.LoadMenu(f.CurrentMenu);
      return true;
    case StateDiceGame:
      if (f.Timer3.Enabled()) return true;  // the throw ends first; Escape is not a way out of it
      if (f.MenuTrail.empty()) return false;
      f.DiceRefused = false;
      return BackThroughMenus(f);
    case StateMenu:
    case StateSubMenu:
      return BackThroughMenus(f);
    default:
      return false;  // a dialogue, the credits: the question as always
  }
}

}  // namespace

bool PauseDialogue(TForm1& f) {
  const bool inPlay = f.ReturnState == StateTown || f.ReturnState == StatePlaceMenu;
  if (f.GameState != StateDialogue || !inPlay || f.PauseMenu == "MainMenu") return false;
  TForm1::PausedDialogue kept{f.ReturnState, f.CurrentMenu, f.BCoor, f.BTarg, f.BLabel, f.BAct};
  ChangeScreen(f, [&] {
    f.ReturnState = StateDialogue;
    f.GameState = StateMenu;
    f.MenuTrail.clear();
    f.LoadMenu(f.PauseMenu);
  });
  f.Paused = std::move(kept);
  f.UpdateSkipTimer();  // nothing goes on by itself under the menu
  return true;
}

bool DialoguePaused(const TForm1& f) { return f.ReturnState == StateDialogue && f.GameState != StateDialogue; }

void ResumeDialogue(TForm1& f) {
  TForm1::PausedDialogue& p = f.Paused;
  f.MenuTrail.clear();
  f.GameState = StateDialogue;
  f.ReturnState = p.ReturnState;
  f.CurrentMenu = p.Menu;
  f.BCoor = std::move(p.Coor);
  f.BTarg = std::move(p.Targ);
  f.BLabel = std::move(p.Label);
  f.BAct = p.Act;
  f.LayOutAnswers();  // the text size or face may have been changed in the options meanwhile
  f.HoverAtRestingPointer();
  if (f.Now) f.AnswersShownAt = f.Now();
  f.UpdateSkipTimer();
  f.Redraw();
}

// A step back that cannot read its menu leaves the screen as it was.
bool TForm1::GoBack() {
  bool went = false;
  ChangeScreen(*this, [&] { went = StepBack(*this); });
  return went;
}
