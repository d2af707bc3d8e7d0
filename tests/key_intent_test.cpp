// Keys on purpose: a key belongs to the screen the player saw when pressing it, and a
// key that closed a screen is spent on it until it is let go. The event loop's frames
// are played by hand here: Shown(n) is the n-th frame on screen, and each key says the
// frame it was made on.
#include "TownFixture.h"
#include "game/SaveQuestions.h"
#include "platform/Keys.h"

namespace {

class KeyIntentTest : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    dir.Write("txts/Story.txt", {"speed=on", "escape=on"});
    dir.Write("dial/Toll.txt", {"", "Guard", "The toll?", "", "Pay.", "paid", "", "Refuse.", "", "%%", "==", "=="});
    f.Now = [this] { return clock; };
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.PauseMenu = "GameMenu";
    Shown();
  }
  // The event loop shows the frame painted last.
  void Shown() { f.Keys.FrameOnScreen = ++frame; }
  // A key made while frame `on` showed (the frame on screen now by default).
  void Press(int key, int64_t on = -1) {
    f.Keys.InputFrame = on < 0 ? frame : on;
    f.FormKeyDown(key, ModNone);
  }
  void Release(int key) { f.FormKeyUp(key); }
  // The pointer rests on the tavern.
  void RestOnTheTavern() { f.Image1MouseMove(static_cast<int>(0.4 * f.W), static_cast<int>(0.5 * f.H)); }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
  int64_t clock = 100000;
  int64_t frame = 0;
};

TEST_F(KeyIntentTest, TheSpaceThatEndsADialogueEntersNoBuildingUnderThePointer) {
  struct Case {
    const char* what;
    bool releasedFirst;  // the Space that ended the dialogue was let go before
    bool madeOnLastLine; // made while the dialogue's last line still showed
    int64_t after;       // milliseconds after the Space that ended the dialogue
    int32_t state;       // where the second Space leaves the game
  };
  const Case cases[] = {
      {"a second press while the town was being drawn", true, true, 40, StateTown},
      {"a double tap, the town just shown", true, false, 150, StateTown},
      {"the key's repeat, before its release", false, false, 600, StateTown},
      {"a press long after, its release unseen", false, false, 2000, StatePlaceMenu},
      {"a new press in the town, after the release", true, false, 400, StatePlaceMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowTownOnDayOne(f);
    RestOnTheTavern();
    f.ReturnState = StateTown;
    f.LoadDialogue("Sit");
    Shown();
    clock += 500;
    Press(KeySpace);  // the last line goes: the town, the pointer resting on the tavern
    ASSERT_EQ(f.GameState, StateTown);
    ASSERT_EQ(f.BAct, 2) << "the tavern is hovered";
    const int64_t lastLine = frame;
    if (c.releasedFirst) Release(KeySpace);
    Shown();  // the town is on screen
    clock += c.after;
    Press(KeySpace, c.madeOnLastLine ? lastLine : frame);
    EXPECT_EQ(f.GameState, c.state);
    Release(KeySpace);
  }
}

TEST_F(KeyIntentTest, AHeldSpacesRepeatsStaySpentUntilItIsLetGo) {
  f.ReturnState = StatePlaceMenu;
  f.CurrentMenu = "Tavern";
  f.LoadDialogue("Sit");
  Shown();
  clock += 500;
  Press(KeySpace);
  ASSERT_EQ(f.GameState, StatePlaceMenu);
  f.Image1MouseMove(static_cast<int>(0.15 * f.W), static_cast<int>(0.15 * f.H));  // on "Pray"
  Shown();
  for (int repeat = 0; repeat < 20; ++repeat) {  // two seconds of repeats, 100 ms apart
    clock += 100;
    Press(KeySpace);
    ASSERT_EQ(f.GameState, StatePlaceMenu) << "the held Space prayed";
  }
  Release(KeySpace);
  Press(KeySpace);
  EXPECT_EQ(f.GameState, StateActionResult);
}

TEST_F(KeyIntentTest, AKeyMadeBeforeASceneOpenedIsSpentOnTheTown) {
  struct Case {
    const char* what;
    int key;
  };
  const Case cases[] = {{"Escape for the pause menu", KeyEscape}, {"2 for the clock at 3x", '2'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowTownOnDayOne(f);
    Shown();
    const int64_t town = frame;
    f.ReturnState = StateTown;
    f.LoadDialogue("Toll");  // the clock opened a scene; the key was made just before
    clock += 400;
    Press(c.key, town);
    EXPECT_EQ(f.GameState, StateDialogue);
    EXPECT_EQ(f.Resp.size(), 2u) << "the scene was answered";
    EXPECT_TRUE(game.dialogs.Questions.empty());
    EXPECT_EQ(f.Speed.Factor, 1) << "a key made in the town acts in no other screen";
    Shown();  // the scene on screen: the same key now means the scene
    Press(c.key);
    if (c.key == KeyEscape) {
      EXPECT_EQ(f.CurrentMenu, "GameMenu") << "Escape in a dialogue pauses, with escape=on";
    } else {
      EXPECT_NE(f.GameState, StateDialogue) << "2 chose the second answer";
    }
    f.Keys.SpentKey = KeyNone;
  }
}

TEST_F(KeyIntentTest, NumberKeysWaitForTheAnswersFirstMoments) {
  f.ReturnState = StateTown;
  f.LoadDialogue("Toll");
  Shown();
  clock += kAnswerGuardMs - 100;
  Press('1');
  EXPECT_EQ(f.GameState, StateDialogue) << "an answer chosen in its first moments";
  clock += 200;
  Press('1');
  EXPECT_EQ(f.GameState, StateTown);
}

TEST_F(KeyIntentTest, AltF4AsksOnlyWhenPlayWouldBeLost) {
  dir.Picture("images/MenuPlate.png", 240, 230, 200, 30, 10);
  f.MenuPlateLooked = false;  // looked for again, now that the story has it
  f.Keys.InputFrame = frame;
  f.FormKeyDown(FunctionKey(4), ModAlt);
  EXPECT_TRUE(f.Closed) << "nothing to lose: the game closes at once";
  EXPECT_TRUE(game.dialogs.Questions.empty());
  f.Closed = false;
  KeepPlay(f);
  f.GameTime += 10;  // play since the last save
  game.dialogs.AnswerYes = false;
  f.FormKeyDown(FunctionKey(4), ModAlt);
  ASSERT_EQ(game.dialogs.Questions.size(), 1u);
  EXPECT_NE(game.dialogs.Questions[0].find(kUnsavedPlayText), std::string::npos);
  EXPECT_FALSE(f.Closed) << "No keeps the game";
  game.dialogs.AnswerYes = true;
  f.FormCloseQuery();  // the window's close button
  EXPECT_EQ(game.dialogs.Questions.size(), 2u);
  EXPECT_TRUE(f.Closed);
}

}  // namespace
