// Menu loading, hover and the click dispatch of the menu screens, the town, the
// place menus and the dice table.
#include "Fixture.h"
#include "platform/GameError.h"

namespace {

// Runs the real form headless on a temporary game folder and steers it as a player would, with
// hovers, clicks and keys, then reads its public fields. The form and the folder are shared within
// a test: files written later are picked up by the next LoadMenu, and many tests set GameState by
// hand first because it decides how a click, a key or a load is treated. Hovering sets BAct and
// the click acts on it, so a click without a hover before it mostly does nothing.
class MenusTest : public ::testing::Test {
protected:
  // The files must be there before FormCreate, which already loads and paints the main menu. The
  // menus link to each other so that a test can walk from the town to the church, on to the dice
  // table and back.
  void SetUp() override {
    WriteMinimalMenus(dir);
    dir.Picture("images/SaveMenu.jpg", 1, 2, 3);
    dir.Write("txts/SaveMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Save2"),
                                         Button(0.1, 0.3, 0.2, 0.4, "PauseMenu")}));
    dir.Picture("images/GameMenu.jpg", 1, 2, 3);
    dir.Write("txts/GameMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Resume"),
                                         Button(0.1, 0.3, 0.2, 0.4, "MainMenu")}));
    dir.Write("txts/Town.txt", Join({Button(0, 0, 0.03, 0.05, "GameMenu"),
                                     Button(0.5, 0.5, 0.6, 0.6, "Church")}));
    dir.Picture("images/Church.jpg", 9, 9, 9);
    dir.Write("txts/Church.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Resume"),
                                       Button(0.3, 0.1, 0.4, 0.2, "DiceGame")}));
    dir.Picture("images/DiceGame.jpg", 9, 9, 9);
    dir.Write("txts/DiceGame.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Play1c"),
                                         Button(0.3, 0.1, 0.4, 0.2, "Church")}));
    f.FormCreate();
  }
  // Hovers the button whose target is `target` and clicks it.
  void Click(const std::string& target) {
    for (size_t i = 0; i < f.BTarg.size(); ++i)
      if (f.BTarg[i] == target) {
        const CA& r = f.BCoor[i];
        // The edges are fractions of the screen, counted from index 1: left, top, right, bottom. A
        // button from 0.1 to 0.2 on a 1920 wide screen has its middle at 0.15, which is x 288.
        f.Image1MouseMove(static_cast<int>((r[1] + r[3]) / 2 * f.W),
                          static_cast<int>((r[2] + r[4]) / 2 * f.H));
        // BAct counts from 1 because 0 means that no button is hovered. A failed ASSERT leaves
        // only this helper, so the calling test runs on to its own checks.
        ASSERT_EQ(f.BAct, static_cast<int32_t>(i) + 1) << target;
        // The click goes to the corner and not to the button, which shows that the hovered button
        // decides and not the place of the click.
        f.Image1MouseDown(0, 0);
        return;
      }
    FAIL() << "no button " << target << " in " << f.CurrentMenu;
  }
  // The order of these members matters: the game is built from the folder's path, and members are
  // destroyed in reverse, so the folder outlives the game.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(MenusTest, StartUpShowsTheMainMenuWithTheStartValues) {
  EXPECT_EQ(f.GameState, StateMenu);
  EXPECT_EQ(f.CurrentMenu, "MainMenu");
  EXPECT_EQ(f.PauseMenu, "MainMenu");
  EXPECT_EQ(f.Volume, 50);
  EXPECT_TRUE(f.SoundMode);
  EXPECT_FALSE(f.PSound);
  EXPECT_EQ(f.BAct, 0);
  EXPECT_FALSE(f.Timer1.Enabled());
  EXPECT_TRUE(f.Timer2.Enabled());
  EXPECT_FALSE(f.Timer3.Enabled());
  ASSERT_EQ(f.BTarg, (BTA{"NewGame", "Options"}));
  EXPECT_DOUBLE_EQ(f.BCoor[1][2], 0.3);
  EXPECT_EQ(game.canvas.Find("StretchDraw 0,0,1920,1080 " + dir.Path() + "/images/MainMenu.jpg").size(), 1u);
}

// A record is six lines: four edges, the target and a label. The four edges are enough for a
// button, missing texts are read as empty, a lone carriage return ends a line too, and an empty
// file is a valid menu without buttons.
TEST_F(MenusTest, ButtonFilesWithShortLastRecordsAndNoRecords) {
  struct Case {
    std::string file;
    BTA targets;
  } cases[] = {
      {"", {}},
      {"0.1\n0.1\n0.2\n0.2\nGo", {"Go"}},          // no sixth line
      {"0.1\r0.1\r0.2\r0.2\r", {""}},              // no fifth and sixth line
      {" 0.1 \n0.1\n0.2\n0.2\nGo\nlabel\n", {"Go"}},  // spaces around a number
  };
  dir.Picture("images/Odd.jpg", 1, 1, 1);
  for (const Case& c : cases) {
    dir.WriteRaw("txts/Odd.txt", c.file);
    f.LoadMenu("Odd");
    EXPECT_EQ(f.BTarg, c.targets) << c.file;
    EXPECT_EQ(f.BCoor.size(), c.targets.size());
    EXPECT_EQ(f.CurrentMenu, "Odd");
  }
}

TEST_F(MenusTest, AFailedLoadChangesNeitherScreenNorButtonsAndNamesFileLineAndText) {
  // A button is hovered first so that BAct holds 1, a value that a half-finished load would lose.
  f.Image1MouseMove(static_cast<int>(0.2 * f.W), static_cast<int>(0.15 * f.H));
  ASSERT_EQ(f.BAct, 1);
  dir.Picture("images/NoButtons.jpg", 1, 1, 1);
  dir.Write("txts/NoPicture.txt", Button(0, 0, 1, 1, "X"));
  dir.Picture("images/BadNumber.jpg", 1, 1, 1);
  dir.Write("txts/BadNumber.txt", Join({Button(0, 0, 1, 1, "X"), {"0.1", "0,5"}}));
  dir.Picture("images/TrailingBlank.jpg", 1, 1, 1);
  dir.Write("txts/TrailingBlank.txt", Join({Button(0, 0, 1, 1, "X"), {""}}));
  struct Case {
    std::string menu, message;
  } cases[] = {
      {"NoPicture", dir.Path() + "/images/NoPicture.jpg: cannot open the file"},
      {"NoButtons", dir.Path() + "/txts/NoButtons.txt: cannot open the file"},
      {"BadNumber", dir.Path() + "/txts/BadNumber.txt:8: expected a button edge (a number such as 0.25): \"0,5\""},
      {"TrailingBlank", dir.Path() + "/txts/TrailingBlank.txt:7: expected a button edge (a number such as 0.25): \"\""},
  };
  for (const Case& c : cases) {
    try {
      f.LoadMenu(c.menu);
      ADD_FAILURE() << c.menu << " must fail";
    } catch (const GameError& e) {
      // Only the start is compared, so the message may go on with further detail after the
      // expected part.
      EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message);
    }
    EXPECT_EQ(f.CurrentMenu, "MainMenu");
    EXPECT_EQ(f.BTarg, (BTA{"NewGame", "Options"}));
    EXPECT_EQ(f.BAct, 1);
    // NoButtons has a good picture and fails on its button file, so this also checks that a new
    // picture is not kept when the rest of the menu cannot be read.
    EXPECT_EQ(f.Img.Name(), dir.Path() + "/images/MainMenu.jpg");
  }
}

TEST_F(MenusTest, MenuNamesThatLeaveTheGameFolderAreRefused) {
  EXPECT_THROW(f.LoadMenu("../MainMenu"), GameError);
  EXPECT_THROW(f.LoadMenu("/etc/passwd"), GameError);
  EXPECT_EQ(f.CurrentMenu, "MainMenu");
}

TEST_F(MenusTest, OnlyTheMenuScreensLoadTheBackground) {
  for (int32_t state : {StateMenu, StatePlaceMenu, StateSubMenu, StateDiceGame, StateIntro,
                        StateDialogue, StateTown, StateActionResult, StateCredits}) {
    // The picture is emptied before each load, otherwise one left from the state before would pass
    // for a fresh one.
    f.Img = Picture();
    f.GameState = state;
    f.LoadMenu("Options");
    bool expected = state == 1 || state == 5 || state == 6 || state == 8;
    EXPECT_EQ(!f.Img.Empty(), expected) << "state " << state;
  }
}

TEST_F(MenusTest, HoverIsStrictTheLastOverlapWinsAndRepaintsOnlyOnChange) {
  dir.Write("txts/Overlap.txt", Join({Button(0.1, 0.1, 0.5, 0.5, "A"), Button(0.3, 0.3, 0.7, 0.7, "B")}));
  f.GameState = StateTown;  // no picture needed
  f.LoadMenu("Overlap");
  struct Case {
    double fx, fy;
    int32_t bact;
  } cases[] = {
      {0.2, 0.2, 1}, {0.4, 0.4, 2}, {0.6, 0.6, 2}, {0.1, 0.2, 0}, {0.8, 0.8, 0},
  };
  for (const Case& c : cases) {
    f.Image1MouseMove(static_cast<int>(c.fx * f.W), static_cast<int>(c.fy * f.H));
    EXPECT_EQ(f.BAct, c.bact) << c.fx << "," << c.fy;
  }
  // A point exactly on an edge: 0.25 of 1920 is 480 exactly.
  dir.Write("txts/Edge.txt", Button(0.25, 0, 0.75, 1, "E"));
  f.LoadMenu("Edge");
  f.Image1MouseMove(480, 500);
  EXPECT_EQ(f.BAct, 0);
  f.Image1MouseMove(481, 500);
  EXPECT_EQ(f.BAct, 1);
  // Counted after the move to 481 has chosen the button, so the next move changes nothing and must
  // leave the count as it is.
  size_t paints = game.canvas.Find("StretchDraw").size();
  f.Image1MouseMove(482, 501);  // same button: no repaint
  EXPECT_EQ(game.canvas.Find("StretchDraw").size(), paints);
  f.GameState = StateIntro;
  // The point 10,10 is outside the button, yet BAct stays 1, because the intro ignores pointer
  // moves.
  f.Image1MouseMove(10, 10);
  EXPECT_EQ(f.BAct, 1);
}

TEST_F(MenusTest, ManyButtonsUnderThePointerCostOneRepaint) {
  // Ten thousand full-screen buttons: a move picks the last and paints once, and a
  // move that keeps it paints nothing.
  const std::vector<std::string> full = Button(0, 0, 1, 1, "Church");
  std::vector<std::string> lines;
  for (int i = 0; i < 10000; ++i) lines.insert(lines.end(), full.begin(), full.end());
  dir.Write("txts/Crowd.txt", lines);
  dir.Picture("images/Crowd.jpg", 1, 2, 3);
  f.LoadMenu("Crowd");
  size_t paints = game.canvas.Find("StretchDraw").size();
  f.Image1MouseMove(900, 500);
  EXPECT_EQ(f.BAct, 10000);
  EXPECT_EQ(game.canvas.Find("StretchDraw").size(), paints + 1);
  f.Image1MouseMove(901, 501);
  EXPECT_EQ(game.canvas.Find("StretchDraw").size(), paints + 1);
}

TEST_F(MenusTest, MenuStateTargets) {
  Click("Options");
  EXPECT_EQ(f.CurrentMenu, "Options");
  EXPECT_EQ(f.GameState, StateMenu);
  // PauseMenu as a target is no menu of that name: it leads to the menu held in f.PauseMenu, which
  // is still MainMenu here.
  Click("PauseMenu");
  EXPECT_EQ(f.CurrentMenu, "MainMenu");
  EXPECT_EQ(f.BAct, 0);
  f.Image1MouseDown(0, 0);  // nothing hovered after the screen changed: nothing happens
  EXPECT_EQ(f.CurrentMenu, "MainMenu");

  f.LineSaid = "old message";
  f.LoadMenu("GameMenu");
  f.PauseMenu = "GameMenu";
  Click("MainMenu");
  EXPECT_EQ(f.PauseMenu, "MainMenu");
  EXPECT_EQ(f.CurrentMenu, "MainMenu");

  // Only the target in memory is changed. The edges stay, so the first button can still be hovered
  // and now leads to the save menu.
  f.BTarg[0] = "SaveMenu";
  Click("SaveMenu");
  EXPECT_EQ(f.GameState, StateSubMenu);
  // The old message must be gone, or the save menu would open with a line from an earlier save.
  EXPECT_EQ(f.LineSaid, "");
  EXPECT_EQ(f.CurrentMenu, "SaveMenu");
}

TEST_F(MenusTest, ResumeGoesToTheReturnStateWithTheTown) {
  // Set by hand to what pausing the town leaves behind, since Resume reads the state to go back to
  // from here.
  f.ReturnState = StateTown;
  f.LoadMenu("GameMenu");
  Click("Resume");
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "Town");
}

TEST_F(MenusTest, ExitGameClosesWithoutAQuestion) {
  f.BTarg[0] = "ExitGame";
  Click("ExitGame");
  EXPECT_TRUE(f.Closed);
  EXPECT_TRUE(game.dialogs.Questions.empty());
}

TEST_F(MenusTest, TownPlacesCostFiveMinutesAndTheCogPauses) {
  f.GameState = StateTown;
  f.PauseMenu = "GameMenu";
  f.LoadMenu("Town");
  Click("Church");
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  // The clock starts at 0, so 5 is the price of entering the church.
  EXPECT_EQ(f.GameTime, 5);
  EXPECT_EQ(f.CurrentMenu, "Church");
  Click("Resume");
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "Town");
  Click("GameMenu");
  EXPECT_EQ(f.GameState, StateMenu);
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "GameMenu");
}

TEST_F(MenusTest, TheDiceTableStartsOneRoundAtATimeAndLeavesByTarget) {
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Church");
  Click("DiceGame");
  EXPECT_EQ(f.GameState, StateDiceGame);
  Click("Play1c");
  EXPECT_TRUE(f.Timer3.Enabled());
  EXPECT_EQ(f.Timer3.Tag, 0);
  EXPECT_EQ(f.GameTime, 30);
  // A value from the middle of a round: a second start would set the tag back to 0 and move the
  // clock past 30.
  f.Timer3.Tag = 50;
  f.Image1MouseDown(0, 0);  // still hovered: a click during a round is ignored
  EXPECT_EQ(f.GameTime, 30);
  EXPECT_EQ(f.Timer3.Tag, 50);
  Click("Church");
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.CurrentMenu, "Church");
}

TEST_F(MenusTest, AClickOnAnActionResultReturnsToThePlace) {
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Church");
  f.GameState = StateActionResult;
  // With no buttons and nothing hovered, the click can only work because this state takes a click
  // anywhere. CurrentMenu still holds Church, and loading it again brings its two buttons back.
  f.BCoor.clear();
  f.BAct = 0;
  f.Image1MouseDown(5, 5);
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.CurrentMenu, "Church");
  EXPECT_EQ(f.BTarg.size(), 2u);
}

TEST_F(MenusTest, ClicksThatDoNothing) {
  // StateActionResult is not in this list, since a click there acts without a hovered button.
  for (int32_t state : {StateIntro, StateCredits, StateTown, StatePlaceMenu, StateDiceGame, StateMenu}) {
    f.GameState = state;
    f.BAct = 0;
    f.Image1MouseDown(1, 1);
    EXPECT_EQ(f.GameState, state);
    EXPECT_EQ(f.CurrentMenu, "MainMenu");
  }
}

TEST_F(MenusTest, EscapePausesTheTownAndAsksEverywhereElse) {
  char esc = 27, other = 'q';
  f.FormKeyPress(other);
  EXPECT_TRUE(game.dialogs.Questions.empty());

  // Each of the eight states asks once and gets No, the scripted default, so eight questions are
  // counted and the game stays open.
  for (int32_t state : {1, 2, 3, 5, 6, 7, 8, 10}) {
    f.GameState = state;
    f.FormKeyPress(esc);
    EXPECT_EQ(f.GameState, state);
    EXPECT_FALSE(f.Closed);
  }
  ASSERT_EQ(game.dialogs.Questions.size(), 8u);
  EXPECT_EQ(game.dialogs.Questions[0],
            "Exit: Do you really wish to exit this not so totally awesome game?");

  f.GameState = StateTown;
  f.PauseMenu = "GameMenu";
  f.FormKeyPress(esc);
  EXPECT_EQ(f.GameState, StateMenu);
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "GameMenu");
  EXPECT_EQ(game.dialogs.Questions.size(), 8u);

  // The town is now paused in the menu state, so Escape asks again, and this time Yes closes the
  // game.
  game.dialogs.AnswerYes = true;
  f.FormKeyPress(esc);
  EXPECT_TRUE(f.Closed);
}

}  // namespace
