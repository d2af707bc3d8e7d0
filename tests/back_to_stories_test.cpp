// Escape on the main menu of a story chosen on the Stories screen goes back to that
// screen (the run ends with BackToStories, and the program starts again on it),
// guarded as New Game guards unsaved play. A game not started from the Stories screen
// asks whether to quit, as it always did.
#include "ShippedGame.h"
#include "TownFixture.h"
#include "game/SaveQuestions.h"
#include "platform/Keys.h"

namespace {

class BackToStories : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    dir.Picture("images/MenuPlate.png", 240, 230, 200, 30, 10);  // the story guards saved play
  }
  // Escape as the keyboard delivers it, on the frame on screen.
  void Escape(TForm1& f) {
    f.Keys.FrameOnScreen = ++frame;
    f.Keys.InputFrame = frame;
    f.FormKeyDown(KeyEscape, ModNone);
  }
  TempDir dir;
  int64_t frame = 0;
};

const std::string kExitQuestion = std::string("Exit: ") + kExitText;

TEST_F(BackToStories, EscapeOnTheMainMenuGoesBackOnlyForAStoryChosenThere) {
  const std::string unsaved = std::string("Stories: ") + kUnsavedPlayText;
  const struct {
    const char* what;
    bool fromStories, unsavedPlay, yes;
    std::vector<std::string> questions;
    bool back, closed;
  } cases[] = {
      {"chosen on the Stories screen, nothing at stake", true, false, false, {}, true, true},
      {"chosen there, unsaved play, the player stays", true, true, false, {unsaved}, false, false},
      {"chosen there, unsaved play, the player goes", true, true, true, {unsaved}, true, true},
      {"started without the Stories screen, the player stays", false, false, false, {kExitQuestion}, false, false},
      {"started without the Stories screen, the player quits", false, false, true, {kExitQuestion}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessGame game(dir.Path());
    TForm1& f = game.form;
    f.FromStories = c.fromStories;
    f.FormCreate();
    if (c.unsavedPlay) {
      KeepPlay(f);       // a game begun...
      f.GameTime += 10;  // ...and played on since
    }
    game.dialogs.AnswerYes = c.yes;
    Escape(f);
    EXPECT_EQ(game.dialogs.Questions, c.questions);
    EXPECT_EQ(f.BackToStories, c.back);
    EXPECT_EQ(f.Closed, c.closed);
    EXPECT_EQ(f.CurrentMenu, "MainMenu");
  }
}

// Away from the main menu Escape does what it always did: the town pauses, and with
// "escape=on" a menu opened from the main menu steps back to it first.
TEST_F(BackToStories, EscapeElsewhereDoesWhatItAlwaysDid) {
  dir.Write("txts/Story.txt", {"escape=on"});
  HeadlessGame game(dir.Path());
  TForm1& f = game.form;
  f.FromStories = true;
  f.FormCreate();
  ASSERT_TRUE(ClickTarget(f, "Options"));
  ASSERT_EQ(f.CurrentMenu, "Options");
  Escape(f);
  EXPECT_EQ(f.CurrentMenu, "MainMenu") << "a step back to the main menu first";
  EXPECT_FALSE(f.Closed);
  Escape(f);
  EXPECT_TRUE(f.BackToStories);
  EXPECT_TRUE(game.dialogs.Questions.empty());

  HeadlessGame town(dir.Path());
  TForm1& t = town.form;
  t.FromStories = true;
  t.FormCreate();
  ShowTownOnDayOne(t);
  t.PauseMenu = "GameMenu";
  Escape(t);
  EXPECT_EQ(t.CurrentMenu, "GameMenu") << "Escape in the town pauses";
  EXPECT_FALSE(t.BackToStories);
  EXPECT_FALSE(t.Closed);
}

}  // namespace
