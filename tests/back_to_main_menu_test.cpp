// Where the program cannot end (a web page), closing the game goes back to the main
// menu instead, and leaves the play in progress as the "MainMenu" button does.
#include "TownFixture.h"

#include "app/FormEvents.h"

namespace {

TEST(BackToMainMenu, ClosingFromAGameShowsTheMainMenuWithNoPlayToKeep) {
  TempDir dir;
  WriteTownData(dir);
  WriteOneLineOpenings(dir);
  HeadlessGame g(dir.Path());
  TForm1& f = g.form;
  f.FormCreate();
  f.NewGame(true);
  ASSERT_EQ(f.GameState, StateDialogue);
  ASSERT_EQ(f.PauseMenu, "GameMenu");
  g.dialogs.AnswerYes = true;
  char escape = 27;
  f.FormKeyPress(escape);  // "Exit", answered Yes
  ASSERT_TRUE(f.Closed);

  BackToMainMenu(f);
  EXPECT_FALSE(f.Closed);
  EXPECT_EQ(f.GameState, StateMenu);
  EXPECT_EQ(f.CurrentMenu, "MainMenu");
  EXPECT_EQ(f.PauseMenu, "MainMenu");  // Escape no longer pauses a game
  EXPECT_TRUE(f.KeptPlay.empty());     // nothing left to ask about before leaving
  g.dialogs.AnswerYes = false;
  f.FormKeyPress(escape);
  EXPECT_EQ(g.dialogs.Questions.size(), 2u);  // the main menu asks, as at start
  EXPECT_EQ(f.GameState, StateMenu);
}

}  // namespace
