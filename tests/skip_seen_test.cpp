// Skipping text seen in an earlier run, and lines that go on by themselves.
#include "Fixture.h"
#include "TownFixture.h"
#include "dialogue/Skipping.h"
#include "platform/Keys.h"

namespace {

// Three lines, a question, and a different reply to each answer.
std::vector<std::string> Walk() {
  return {"",     "Smith", "One.",          "%%",  "", "Smith", "Two.", "%%", "", "Smith", "Three.", "%%",
          "",     "Smith", "Left or right?", "", "Left.", "left", "", "Right.", "right", "%%",
          "left", "Smith", "The left road.", "%%", "right", "Smith", "The right road.", "%%", "==", "=="};
}

// One run of the game over the same data and the same file of seen text.
struct GameRun {
  GameRun(const TempDir& dir, const std::string& seenFile) : game(dir.Path()) {
    f.FormCreate();
    f.Seen.Open(seenFile);
    ShowTownOnDayOne(f);
    f.ReturnState = StateTown;
    f.LoadDialogue("Walk");
  }
  // Timer4's ticks until the screen stops changing (at most `most`).
  int TicksUntilStill(int most = 20) {
    int moved = 0;
    for (int i = 0; i < most; ++i) {
      const std::string before = f.LineSaid;
      const int32_t at = f.LAct;
      f.Timer4Timer();
      if (f.LineSaid == before && f.LAct == at) break;
      ++moved;
    }
    return moved;
  }
  HeadlessGame game;
  TForm1& f = game.form;
};

class SkipSeen : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    dir.Write("dial/Walk.txt", Walk());
    dir.Write(kStorySettingsFile, {"skip=on"});
  }
  std::string SeenFile() const { return dir.Path() + "/home/seen/Walk.txt"; }
  // A whole first run: every line read, "Left." chosen.
  void FirstRun() {
    GameRun first(dir, SeenFile());
    first.f.FormKeyDown('s', ModNone);
    EXPECT_EQ(first.TicksUntilStill(), 0) << "nothing was seen before: nothing passes";
    EXPECT_FALSE(first.f.SkipOn) << "skipping stops at unseen text";
    for (int i = 0; i < 3; ++i) first.f.FormKeyDown(KeySpace, ModNone);
    first.f.FormKeyDown('1', ModNone);
    first.f.FormKeyDown(KeySpace, ModNone);
    ASSERT_EQ(first.f.GameState, StateTown);
  }
  TempDir dir;
};

TEST_F(SkipSeen, SeenTextPassesInALaterRunUpToTheAnswers) {
  FirstRun();
  ASSERT_TRUE(dir.Exists("home/seen/Walk.txt")) << "what was seen is remembered in the player's folder";
  GameRun second(dir, SeenFile());
  second.f.FormKeyDown('s', ModNone);
  EXPECT_EQ(second.TicksUntilStill(), 3);
  EXPECT_EQ(second.f.LineSaid, "Left or right?");
  EXPECT_FALSE(second.f.SkipOn) << "skipping stops at the answers";
  EXPECT_TRUE(second.f.DEff.empty()) << "and never chooses one";

  second.f.FormKeyDown('2', ModNone);  // a reply not seen before
  second.f.FormKeyDown(KeyCtrl, ModCtrl);
  EXPECT_EQ(second.TicksUntilStill(), 0) << "a held Ctrl does not pass unseen text";
  second.f.FormKeyUp(KeyCtrl);
  EXPECT_FALSE(second.f.Timer4.Enabled()) << "nothing left to do: the timer rests";
}

TEST_F(SkipSeen, CtrlSkipsOnlyWhileHeld) {
  FirstRun();
  GameRun second(dir, SeenFile());
  second.f.FormKeyDown(KeyCtrl, ModCtrl);
  second.f.Timer4Timer();
  EXPECT_EQ(second.f.LineSaid, "Two.");
  second.f.FormKeyUp(KeyCtrl);
  second.f.Timer4Timer();
  EXPECT_EQ(second.f.LineSaid, "Two.");
}

TEST_F(SkipSeen, NothingWithoutTheStorysSwitch) {
  FirstRun();
  dir.Write(kStorySettingsFile, {"skip=off"});
  GameRun second(dir, SeenFile());
  second.f.FormKeyDown('s', ModNone);
  second.f.FormKeyDown(KeyCtrl, ModCtrl);
  EXPECT_FALSE(second.f.Timer4.Enabled());
  EXPECT_EQ(second.TicksUntilStill(), 0);
}

TEST_F(SkipSeen, ABrokenFileKeepsWhatCouldBeReadAndIsWrittenAfresh) {
  FirstRun();
  std::string text = dir.Read("home/seen/Walk.txt");
  dir.WriteRaw("home/seen/Walk.txt", text + "not a key\r\n");
  GameRun second(dir, SeenFile());
  second.f.FormKeyDown('s', ModNone);
  EXPECT_EQ(second.TicksUntilStill(), 3) << "the keys before the broken line stand";
  second.f.FormKeyDown('1', ModNone);
  second.f.FormKeyDown(KeySpace, ModNone);
  EXPECT_EQ(dir.Read("home/seen/Walk.txt").find("not a key"), std::string::npos);
}

TEST_F(SkipSeen, LinesGoOnByThemselvesAfterATimeThatGrowsWithTheirLength) {
  EXPECT_LT(AutoAdvanceMs("One."), AutoAdvanceMs(std::string(200, 'w')));
  GameRun run(dir, SeenFile());
  run.f.FormKeyDown('a', ModNone);
  ASSERT_TRUE(run.f.Timer4.Enabled());
  run.f.Timer4Timer();
  EXPECT_EQ(run.f.LineSaid, "One.") << "not before its time";
  for (int i = 0; i < 5; ++i) {
    run.f.BlockShownAt = NowMs() - AutoAdvanceMs(run.f.LineSaid);
    run.f.Timer4Timer();
  }
  EXPECT_EQ(run.f.LineSaid, "Left or right?") << "it waits at the answers";
  EXPECT_TRUE(run.f.DEff.empty());
}

}  // namespace
