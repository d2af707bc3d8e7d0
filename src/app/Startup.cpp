// Start-up and the keyboard: the start values of the game and the Escape key.
#include "app/DroppedStory.h"
#include "app/GoBack.h"
#include "form/TForm1.h"
#include "game/SaveQuestions.h"
#include "menus/ScreenChange.h"

void TForm1::FormCreate() {
  // The random source is seeded from the clock when it is made, and the surface is
  // sized by whoever made the canvas; what is left is the game's own start values.
  BAct = 0;
  GameState = StateMenu;
  PSound = false;
  Volume = 50;
  SoundMode = true;
  LoadMenu("MainMenu");
  PauseMenu = CurrentMenu;
  // Last, so that a broken settings line is reported over a main menu that works.
  LoadStorySettings(DataPath(kStorySettingsFile), Story);
}

void TForm1::FormKeyPress(char& Key) {
  if (Key != 27) return;
  if (GameState == StateTown) {
    // Escape in the town pauses the game: the clock counts only in the town.
    ChangeScreen(*this, [&] {
      ReturnState = StateTown;
      GameState = StateMenu;
      MenuTrail.clear();
      LoadMenu(PauseMenu);
    });
    return;
  }
  if (Story.EscapeGoesBack && (PauseDialogue(*this) || GoBack())) return;
  if (GoBackToStories(*this)) return;
  if (Svc.dialogs.AskYesNo("Exit", ExitQuestionText(*this)))
    Close();
}

void TForm1::FormCloseQuery() {
  if (!PlayWouldBeLost(*this) || Svc.dialogs.AskYesNo("Exit", ExitQuestionText(*this))) Close();
}
