// Where the program cannot end (a web page), closing the game goes back to the main
// menu instead and leaves the play in progress as the "MainMenu" button does; at the
// main menu itself closing still ends the game.
#include "TownFixture.h"

#include "app/FormEvents.h"

namespace {

constexpr char kEscape = 27;

class BackToMainMenuTest : public ::testing::Test {
protected:
  BackToMainMenuTest() {
    WriteTownData(dir);
    WriteOneLineOpenings(dir);
  }
  TempDir dir;
};

TEST_F(BackToMainMenuTest, ClosingAGameShowsTheMainMenuWithNoPlayLeftToKeep) {
  HeadlessGame g(dir.Path());
  TForm1& f = g.form;
  f.FormCreate();
  f.NewGame(true);
  ASSERT_EQ(f.GameState, StateDialogue);
  ASSERT_EQ(f.PauseMenu, "GameMenu");
  g.dialogs.AnswerYes = true;
  char escape = kEscape;
  f.FormKeyPress(escape);  // "Exit", answered Yes
  ASSERT_TRUE(f.Closed);

  EXPECT_TRUE(BackToMainMenu(f));
  EXPECT_FALSE(f.Closed);
  EXPECT_EQ(f.GameState, StateMenu);
  EXPECT_EQ(f.CurrentMenu, "MainMenu");
  EXPECT_EQ(f.PauseMenu, "MainMenu");  // Escape no longer pauses a game
  EXPECT_TRUE(f.KeptPlay.empty());     // nothing left to ask about before leaving
  EXPECT_TRUE(f.MenuTrail.empty());    // Escape goes back to no menu of the game left

  // At the main menu, closing again has nowhere to go back to: the game ends.
  f.FormKeyPress(escape);
  ASSERT_TRUE(f.Closed);
  EXPECT_FALSE(BackToMainMenu(f));
  EXPECT_TRUE(f.Closed);
}

TEST_F(BackToMainMenuTest, AMenuOpenedFromTheMainMenuGoesBackToIt) {
  HeadlessGame g(dir.Path());
  TForm1& f = g.form;
  f.FormCreate();
  ASSERT_EQ(f.CurrentMenu, "MainMenu");
  f.LoadMenu("Options");
  ASSERT_NE(f.CurrentMenu, "MainMenu");
  f.Close();

  EXPECT_TRUE(BackToMainMenu(f));
  EXPECT_FALSE(f.Closed);
  EXPECT_EQ(f.CurrentMenu, "MainMenu");
}

}  // namespace
