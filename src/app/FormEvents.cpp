#include "app/FormEvents.h"

#include "game/SaveQuestions.h"

EventSink FormEvents(TForm1& form) {
  return EventSink{
      [&form](int x, int y) { form.Image1MouseMove(x, y); },
      [&form](int x, int y) { form.Image1MouseDown(x, y); },
      [&form](int key, int modifiers) { form.FormKeyDown(key, modifiers); },
      [&form](int delta) { form.FormMouseWheel(delta); },
      [&form] { return form.Closed; },
      [&form](int width, int height) { form.FormResize(width, height); },
      [&form] { BackToMainMenu(form); },
  };
}

void BackToMainMenu(TForm1& form) {
  form.Closed = false;
  LeavePlay(form);
  form.GameState = StateMenu;
  form.PauseMenu = "MainMenu";
  form.LoadMenu("MainMenu");
}
