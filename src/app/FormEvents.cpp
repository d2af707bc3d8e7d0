#include "app/FormEvents.h"

#include "app/DroppedStory.h"
#include "app/HotSpots.h"
#include "game/SaveQuestions.h"

EventSink FormEvents(TForm1& form) {
  return EventSink{
      [&form](int x, int y) {
        if (!HotSpotMouseMove(form, x, y)) form.Image1MouseMove(x, y);
      },
      [&form](int x, int y) {
        if (!HotSpotMouseDown(form, x, y)) form.Image1MouseDown(x, y);
      },
      [&form](int key, int modifiers) { form.FormKeyDown(key, modifiers); },
      [&form](int key) { form.FormKeyUp(key); },
      [&form](int delta) { form.FormMouseWheel(delta); },
      [&form] { return form.Closed; },
      [&form](int width, int height) { form.FormResize(width, height); },
      [&form] { return BackToMainMenu(form); },
      [&form] { form.FormCloseQuery(); },
      [&form](int64_t frame) { form.Keys.FrameOnScreen = frame; },
      [&form](int64_t frame) { form.Keys.InputFrame = frame; },
      [&form] { return PlayWouldBeLost(form); },
      [&form] { HotSpotMouseUp(form); },
      [&form](const std::string& path) { AskToPlayDroppedStory(form, path); },
  };
}

bool BackToMainMenu(TForm1& form) {
  // At the main menu with no game going on, closing means leaving the game.
  if (form.GameState == StateMenu && form.CurrentMenu == "MainMenu" && form.PauseMenu == "MainMenu")
    return false;
  // Another story is to be played, or the Stories screen shown: the run ends.
  if (!form.PlayNext.empty() || form.BackToStories) return false;
  form.Closed = false;
  LeavePlay(form);
  form.MenuTrail.clear();  // Escape at the main menu asks to leave, as at the start
  form.GameState = StateMenu;
  form.PauseMenu = "MainMenu";
  form.LoadMenu("MainMenu");
  return true;
}
