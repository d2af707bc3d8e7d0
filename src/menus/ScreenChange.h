#pragma once
// A click or key that leads to another menu screen changes the screen state (and may
// charge time, clear the message line, note where "Resume" goes) before the menu is
// read. When the menu's files cannot be read, the game must not be left half way: on
// the new state with the old screen's buttons and the last menu's picture, its clock
// stopped. ChangeScreen puts back the screen it came from, as it was, repaints it and
// lets the error go on to be reported.

#include "form/TForm1.h"
#include "platform/GameError.h"

#include <string>

struct ScreenBefore {
  explicit ScreenBefore(const TForm1& f)
      : State(f.GameState), Return(f.ReturnState), Time(f.GameTime), Line(f.LineSaid), Pause(f.PauseMenu),
        Refused(f.DiceRefused), Kept(f.KeptPlay), Trail(f.MenuTrail) {}
  void Restore(TForm1& f) const {
    f.GameState = State;
    f.ReturnState = Return;
    f.GameTime = Time;
    f.LineSaid = Line;
    f.PauseMenu = Pause;
    f.DiceRefused = Refused;
    f.KeptPlay = Kept;
    f.MenuTrail = Trail;
  }
  int32_t State, Return, Time;
  std::string Line, Pause;
  bool Refused;
  BTA Kept;
  std::vector<TForm1::MenuStep> Trail;  // where Escape goes back to
};

// Runs `change`, which ends in a menu load; on a GameError the screen before comes back.
template <class Change>
void ChangeScreen(TForm1& f, Change change) {
  const ScreenBefore before(f);
  try {
    change();
  } catch (const GameError&) {
    before.Restore(f);
    f.Redraw();
    throw;
  }
}
