// A whole short game played through the pointer and the timers with fixed draws:
// new game, a place, its actions, a save and a load, a dice round, a day's
// settlement, the ending and the credits back to the town.
#include "TownFixture.h"

#include <algorithm>

namespace {

class Playthrough : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOneLineOpenings(dir);
    // The ending is due after the first day, once.
    dir.Write("txts/EndingReqr.txt", {"-ENDED*%1441"});
    f.FormCreate();
  }
  // Moves the pointer onto the button with this target and clicks it.
  void Click(const std::string& target) {
    auto it = std::find(f.BTarg.begin(), f.BTarg.end(), target);
    ASSERT_NE(it, f.BTarg.end()) << target << " is not on screen";
    const CA& r = f.BCoor[it - f.BTarg.begin()];
    int x = static_cast<int>((r[1] + r[3]) / 2 * f.W), y = static_cast<int>((r[2] + r[4]) / 2 * f.H);
    f.Image1MouseMove(x, y);
    f.Image1MouseDown(x, y);
  }
  void ClickAway() {
    f.Image1MouseMove(f.W - 1, f.H - 1);
    f.Image1MouseDown(f.W - 1, f.H - 1);
  }
  // Clock ticks in the town whose event rolls all miss.
  void QuietTicksUntil(int32_t minute) {
    while (f.GameTime < minute) {
      game.random.Push(0);
      f.Timer1Timer();
      ASSERT_EQ(f.GameState, StateTown);
    }
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(Playthrough, AShortGameFromTheMainMenuToTheCreditsAndBack) {
  // New game: both openings, then the town.
  game.random.Push(0);
  Click("NewGame");
  EXPECT_EQ(f.Speaker, "Guard");
  game.random.Push(0);
  ClickAway();
  EXPECT_EQ(f.Speaker, "Clerk");
  ClickAway();
  ASSERT_EQ(f.GameState, StateTown);
  EXPECT_TRUE(f.Timer1.Enabled());

  // A place and two of its actions.
  Click("Tavern");
  ASSERT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.GameTime, 5);
  Click("Pray");
  EXPECT_EQ(f.GameState, StateActionResult);
  EXPECT_EQ(f.LineSaid, "You pray in the church and some of the people notice that");
  ClickAway();
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  Click("Chat");
  EXPECT_EQ(f.LineSaid, "Welcome.");
  ClickAway();
  EXPECT_EQ(f.PEff, BTA{"SMITH_MET"});
  EXPECT_EQ(f.GameTime, 20);
  Click("Resume");
  ASSERT_EQ(f.GameState, StateTown);

  // Save from the pause menu, play on, then load the save back.
  char escape = 27;
  f.FormKeyPress(escape);
  Click("SaveMenu");
  Click("Save1");
  EXPECT_EQ(f.LineSaid, "The game has been saved to Save1");
  Click("Resume");
  ASSERT_EQ(f.GameState, StateTown);
  QuietTicksUntil(30);
  f.Attrib[0] = 0;
  f.FormKeyPress(escape);
  Click("LoadMenu");
  Click("Load1");
  ASSERT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.GameTime, 20);
  EXPECT_EQ(f.Attrib[0], 100);
  EXPECT_EQ(f.Attrib[7], 51);
  EXPECT_TRUE(f.Prayed);

  // A dice round: he throws 1 and 2, you throw 6 and 6.
  Click("Tavern");
  Click("DiceGame");
  ASSERT_EQ(f.GameState, StateDiceGame);
  for (int v : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}) game.random.Push(v);
  for (int v : {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 5, 5}) game.random.Push(v);
  Click("Play1c");
  int ticks = 0;
  while (f.Timer3.Enabled() && ticks < 1000) {
    f.Timer3Timer();
    ++ticks;
  }
  EXPECT_EQ(ticks, 360);
  EXPECT_EQ(f.LineSaid, "You won 1 coin.");
  EXPECT_EQ(f.Attrib[0], 101);
  EXPECT_EQ(f.DiceMoney, 4);
  EXPECT_EQ(f.GameTime, 25 + 40);
  Click("Tavern");
  Click("Resume");
  ASSERT_EQ(f.GameState, StateTown);

  // The first day's settlement, with the draws 7, 7, 7.
  QuietTicksUntil(1440);
  EXPECT_EQ(f.DaysPassed, 1);
  for (int v : {7, 7, 7, 0}) game.random.Push(v);
  f.Timer1Timer();
  EXPECT_EQ(f.DaysPassed, 2);
  EXPECT_EQ(f.DiceMoney, 4 / 4 + 5);
  EXPECT_FALSE(f.Prayed);
  EXPECT_EQ(f.Attrib, (AT{116, 6, 18, 31, 79, 50, 26, 51, 40, 0, 0}));
  ASSERT_EQ(f.GameState, StateTown);

  // The ending, the credits, and the town again.
  f.Timer1Timer();
  ASSERT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.Speaker, "Narrator");
  EXPECT_EQ(game.random.Left(), 0u) << "no event roll in the ending's tick";
  ClickAway();
  ASSERT_EQ(f.GameState, StateCredits);
  EXPECT_EQ(f.PEff, (BTA{"SMITH_MET", "ENDED"}));
  const int32_t minute = f.GameTime;
  f.Timer1Timer();
  EXPECT_EQ(f.GameTime, minute) << "the clock stands still during the credits";
  ticks = 0;
  while (f.GameState == StateCredits && ticks < 100000) {
    f.Timer3Timer();
    ++ticks;
  }
  EXPECT_GT(ticks, f.H);
  ASSERT_EQ(f.GameState, StateTown);
  EXPECT_FALSE(f.Timer3.Enabled());
  EXPECT_EQ(f.Timer3.Interval(), 25);
  EXPECT_EQ(f.CurrentMenu, "Town");
  game.random.Push(0);
  f.Timer1Timer();
  EXPECT_EQ(f.GameState, StateTown) << "the ending does not come again";
  EXPECT_EQ(f.GameTime, minute + 1);
}

}  // namespace
