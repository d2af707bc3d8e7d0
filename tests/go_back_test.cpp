// Escape as a step back (a story's "escape=on"), and the quit question that only a
// deliberate Yes answers.
#include "TownFixture.h"
#include "overlay/GameDialogs.h"
#include "overlay/MessageBox.h"
#include "overlay/Reading.h"
#include "platform/Keys.h"
#include "render/FitOnScreen.h"

namespace {

// Drives a headless game with hovered clicks and Escape presses, then checks which state and menu
// each step lands in. The fixture builds a small town with a pause menu and the story's escape
// switch on, and shows the first day. Tests that need other data overwrite the files and call
// FormCreate again. The dialogs' Questions list grows with each quit question, so its size tells
// whether an Escape stepped back or asked. The last two tests leave the fixture aside and feed
// scripted keys to the drawn question box.
class GoBack : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    dir.Picture("images/Options.jpg", 10, 10, 10);
    // The order here gives the numbers Click takes in the pause menu, counted from 1: Resume is 1,
    // SaveMenu 2, Options 3.
    dir.Write("txts/GameMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Resume"), Button(0.1, 0.3, 0.2, 0.4, "SaveMenu"),
                                         Button(0.1, 0.5, 0.2, 0.6, "Options")}));
    dir.Write("txts/Story.txt", {"escape=on"});
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.PauseMenu = "GameMenu";  // as a new game leaves it
  }
  // The hover picks button k. The press at 0,0 lies outside the pause menu's rectangles, so a
  // hover has to come first.
  void Click(int k) {
    f.HoverButton(k);
    f.Image1MouseDown(0, 0);
  }
  void Escape() { f.FormKeyDown(KeyEscape, ModNone); }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(GoBack, EscapeRetracesTheStepsTheClicksTook) {
  Click(2);  // the tavern
  ASSERT_EQ(f.GameState, StatePlaceMenu);
  Click(1);  // pray: a result
  ASSERT_EQ(f.GameState, StateActionResult);
  Escape();
  EXPECT_EQ(f.GameState, StatePlaceMenu) << "a result goes back to its place";
  EXPECT_EQ(f.CurrentMenu, "Tavern");
  Click(3);  // the dice table
  ASSERT_EQ(f.GameState, StateDiceGame);
  Escape();
  EXPECT_EQ(f.GameState, StatePlaceMenu) << "the dice table goes back to its place";
  EXPECT_EQ(f.CurrentMenu, "Tavern");
  Escape();
  EXPECT_EQ(f.GameState, StateTown) << "a place goes back to the town";

  Escape();  // the pause menu, as always
  ASSERT_EQ(f.CurrentMenu, "GameMenu");
  Click(3);  // options
  ASSERT_EQ(f.CurrentMenu, "Options");
  Escape();
  EXPECT_EQ(f.CurrentMenu, "GameMenu") << "a sub-menu goes back to its menu";
  Click(2);  // the save menu
  ASSERT_EQ(f.GameState, StateSubMenu);
  Escape();
  EXPECT_EQ(f.CurrentMenu, "GameMenu");
  EXPECT_EQ(f.GameState, StateMenu);
  Escape();
  EXPECT_EQ(f.GameState, StateTown) << "the pause menu goes back to the game";
  // Questions is never cleared, so this one check covers all the Escapes above.
  EXPECT_TRUE(game.dialogs.Questions.empty()) << "no step back asked whether to quit";
}

TEST_F(GoBack, ADialoguePausesAndResumesWhereItWas) {
  dir.Write("dial/Toll.txt", {"", "Guard", "The toll?", "", "Pay.", "paid", "", "Refuse.", "", "%%", "==", "=="});
  // LoadDialogue is called directly here, so the place it should end in is set by hand. The pause
  // menu replaces CurrentMenu meanwhile, so finding "Tavern" at the end shows that it was put
  // back.
  f.ReturnState = StatePlaceMenu;
  f.CurrentMenu = "Tavern";
  f.LoadDialogue("Toll");
  ASSERT_EQ(f.Resp.size(), 2u);
  // A copy, because BCoor holds the buttons of whatever is on screen and the three of the pause
  // menu come in between.
  const BCA answers = f.BCoor;
  Escape();
  EXPECT_TRUE(game.dialogs.Questions.empty()) << "a dialogue in play pauses instead of asking to quit";
  ASSERT_EQ(f.GameState, StateMenu);
  ASSERT_EQ(f.CurrentMenu, "GameMenu");
  Click(3);  // options, and back: the trail leads to the pause menu
  Escape();
  ASSERT_EQ(f.CurrentMenu, "GameMenu");
  Click(1);  // Resume
  ASSERT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.BCoor.size(), answers.size()) << "the answers come back with the dialogue";
  EXPECT_EQ(f.Resp.size(), 2u);
  // The first Escape pauses the dialogue again, the second leaves the pause menu.
  Escape();
  Escape();  // Escape in the pause menu resumes too
  ASSERT_EQ(f.GameState, StateDialogue);
  f.HoverButton(1);
  f.Image1MouseDown(0, 0);  // the first answer, and the dialogue ends where it came from
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.CurrentMenu, "Tavern");
  EXPECT_TRUE(game.dialogs.Questions.empty());
}

TEST_F(GoBack, ATextSizeChosenUnderThePausedDialogueLaysItsAnswersOutAgain) {
  std::string line;
  // Twelve times 63 characters make 756, enough to wrap over several lines, so a larger text size
  // changes the height of the line and moves the answers below it.
  for (int i = 0; i < 12; ++i) line += "The toll has gone up again, and the bridge is no wider for it. ";
  dir.Write("dial/Toll.txt", {"", "Guard", line, "", "Pay.", "paid", "", "Refuse.", "", "%%", "==", "=="});
  f.SettingsFile = dir.Path() + "/settings";
  f.ReturnState = StatePlaceMenu;
  f.CurrentMenu = "Tavern";
  f.LoadDialogue("Toll");
  ASSERT_EQ(f.Resp.size(), 2u);
  // Index 2 of a rectangle is its top edge; 1, 3 and 4 are left, right and bottom.
  const double top = f.BCoor[0][2];
  Escape();
  ASSERT_EQ(f.CurrentMenu, "GameMenu");
  NextTextSize(f);  // as the options' "TextSize" does: normal to large
  Click(1);         // Resume
  ASSERT_EQ(f.GameState, StateDialogue);
  EXPECT_GT(f.BCoor[0][2], top) << "the larger line pushes the answers down";
  // The clickable rectangle must equal the fitted layout exactly; rectangles kept from before the
  // pause would still have the old top.
  EXPECT_EQ(f.BCoor[0][2], FitDialogueOnScreen(f).Answers[0].Top);
}

TEST_F(GoBack, TheIntrosDialogueAndTheMainMenuStillAsk) {
  // Returning to the intro is what sets this dialogue apart from those that pause.
  f.ReturnState = StateIntro;
  f.LoadDialogue("Sit");
  Escape();
  EXPECT_EQ(game.dialogs.Questions.size(), 1u) << "no game to pause before the town";
  EXPECT_EQ(f.GameState, StateDialogue);
  f.GameState = StateMenu;
  f.PauseMenu = "MainMenu";
  f.LoadMenu("MainMenu");
  Escape();
  // One question from the dialogue and one from the main menu make two.
  EXPECT_EQ(game.dialogs.Questions.size(), 2u);
  EXPECT_EQ(f.CurrentMenu, "MainMenu");
}

TEST_F(GoBack, WithoutTheSwitchADialogueAsksAsAlways) {
  // SetUp has already started the form with the switch on, so the file is replaced and FormCreate
  // run again.
  dir.Write("txts/Story.txt", {"escape=off"});
  f.FormCreate();
  ShowTownOnDayOne(f);
  // This dialogue returns to the town, not the intro, so the question comes from the switch being
  // off.
  f.ReturnState = StateTown;
  f.LoadDialogue("Sit");
  Escape();
  EXPECT_EQ(game.dialogs.Questions.size(), 1u);
  EXPECT_EQ(f.GameState, StateDialogue);
}

TEST_F(GoBack, WithoutTheSwitchEscapeInAPlaceAsksAsAlways) {
  dir.Write("txts/Story.txt", {"escape=off"});
  f.FormCreate();
  ShowTownOnDayOne(f);
  Click(2);
  Escape();
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(game.dialogs.Questions.size(), 1u);
}

// The quit question as the game draws it: each key, and what it answers.
TEST(QuitQuestion, ReturnAnswersNoAndYOrNAnswerAtOnce) {
  struct Case {
    std::vector<int> keys;
    bool yes;
  };
  // No is selected at first, so Return alone gives false. Left moves to Yes, and Return then gives
  // true. Two Tabs go to Yes and round to No again, so Return gives false.
  const Case cases[] = {
      {{KeyReturn}, false}, {{KeySpace}, false},          {{'y'}, true},         {{'n'}, false},
      {{KeyEscape}, false}, {{KeyLeft, KeyReturn}, true}, {{KeyTab, KeyTab, KeyReturn}, false},
  };
  for (const Case& c : cases) {
    ScriptedModalScreen screen;
    ScriptedDialogs desktop;
    // The keys are queued beforehand because AskYesNo returns only with an answer.
    for (int key : c.keys) screen.Events.push_back({ModalEvent::Key, key});
    GameDialogs dialogs(screen, desktop);
    EXPECT_EQ(dialogs.AskYesNo("Exit", "Quit?"), c.yes) << "keys starting with " << c.keys[0];
  }
}

// Whatever the box draws, the screen goes on with the pen, brush and font it had.
TEST(QuitQuestion, TheBoxHandsTheCanvasBackAsItFoundIt) {
  ScriptedModalScreen screen;
  Canvas& c = screen.canvas;
  c.FontName = "Blackadder ITC";
  c.FontSize = 31;
  c.PenWidth = 3;
  c.BrushStyle = TBrushStyle::Clear;
  c.TextStyle.Wordbreak = false;
  screen.Events.push_back({ModalEvent::Key, KeyReturn});
  ScriptedDialogs desktop;
  // The temporary GameDialogs is gone when this statement ends, so the checks below see the canvas
  // after both the call and its destruction.
  GameDialogs(screen, desktop).AskYesNo("Exit", "Quit?");
  EXPECT_EQ(c.FontName, "Blackadder ITC");
  EXPECT_EQ(c.FontSize, 31);
  EXPECT_EQ(c.PenWidth, 3);
  EXPECT_EQ(c.BrushStyle, TBrushStyle::Clear);
  EXPECT_FALSE(c.TextStyle.Wordbreak);
}

}  // namespace
