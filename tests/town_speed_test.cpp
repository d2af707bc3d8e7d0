// The speed of the town's clock: 3× and 10× and the rest until morning count the very
// same minutes as the normal speed, so the game ends up where it would have anyway.
#include "TownFixture.h"
#include "overlay/SpeedButtons.h"
#include "platform/Keys.h"

namespace {

// Everything the clock's minutes change.
struct TownState {
  int32_t GameTime, DaysPassed, DiceMoney;
  bool Prayed, AttendedMass;
  AT Attrib;
  BTA PEff;
  bool operator==(const TownState&) const = default;
};

TownState StateOf(const TForm1& f) {
  return {f.GameTime, f.DaysPassed, f.DiceMoney, f.Prayed, f.AttendedMass, f.Attrib, f.PEff};
}

// The fixture's town with an event most minutes and the ending on the second day: a
// herald sets the flag the ending waits for once a day and a half has passed.
void WriteBusyTown(const TempDir& dir) {
  WriteTownData(dir);
  dir.Write("dial/EventsMaster.txt", {"-READY_TO_END*%2100", "10000", "Events/Herald", "", "3000", "Events/Fair"});
  dir.Write("dial/Events/Herald.txt", OneLineDialogue("Herald", "The duke comes.", "READY_TO_END"));
  dir.Write("txts/Story.txt", {"speed=on"});
}

class TownSpeed : public ::testing::Test {
protected:
  void SetUp() override { WriteBusyTown(dir); }
  // A game on the town screen, day one, with the story's settings read.
  static void Open(TForm1& f) {
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.Timer1.SetEnabled(true);
  }
  // One tick of whatever runs: the clock in the town, a click through a dialogue, a
  // step of the credits.
  static void Step(TForm1& f) {
    if (f.GameState == StateTown) f.Timer1.OnTimer();
    else if (f.GameState == StateDialogue) f.Image1MouseDown(0, 0);
    else if (f.GameState == StateCredits) f.Timer3.OnTimer();
    else FAIL() << "stuck in state " << f.GameState;
  }
  // Plays until the game time reaches `minute`; with `resting`, the player rests until
  // morning again whenever the town is back and not resting.
  static void PlayUntil(TForm1& f, int32_t minute, bool resting = false) {
    for (int guard = 0; f.GameTime < minute && guard < 200000; ++guard) {
      if (resting && f.GameState == StateTown && !f.Speed.Resting) f.FormKeyDown('r', ModNone);
      Step(f);
    }
    for (int guard = 0; f.GameState != StateTown && guard < 10000; ++guard) Step(f);  // a scene begun last ends
  }
  TempDir dir;
};

// 3×, 10×, and resting night after night (0).
TEST_F(TownSpeed, FastSpeedsAndTheRestEndDayTwoAsTheNormalSpeedDoes) {
  const int32_t endOfDayTwo = 2 * 1440 + 1;  // the second day's settlement has run
  for (int32_t factor : {3, 10, 0}) {
    HeadlessGame fast(dir.Path());
    Open(fast.form);
    if (factor != 0) fast.form.FormKeyDown(factor == 3 ? '2' : '3', ModNone);
    ASSERT_EQ(fast.form.Speed.Factor, factor == 0 ? 1 : factor);
    PlayUntil(fast.form, endOfDayTwo, factor == 0);

    HeadlessGame normal(dir.Path());
    Open(normal.form);
    PlayUntil(normal.form, fast.form.GameTime);
    ASSERT_EQ(normal.form.GameTime, fast.form.GameTime) << factor;
    EXPECT_TRUE(StateOf(normal.form) == StateOf(fast.form)) << factor << "x left another town";
    EXPECT_EQ(normal.random.Drawn(), fast.random.Drawn()) << factor << "x skipped or added rolls";
    EXPECT_TRUE(std::count(fast.form.PEff.begin(), fast.form.PEff.end(), "ENDED")) << "the ending came";
    EXPECT_EQ(fast.form.DaysPassed, 3);
  }
}

TEST_F(TownSpeed, TheRestRunsToSixInTheMorningAndStopsForAScene) {
  HeadlessGame resting(dir.Path());
  TForm1& f = resting.form;
  Open(f);
  f.GameTime = 1300;  // 21:40 on day one, quiet: no event can come before minute 2100
  dir.Write("dial/EventsMaster.txt", {"%2100", "10000", "Events/Fair"});
  f.FormKeyDown('r', ModNone);
  ASSERT_TRUE(f.Speed.Resting);
  for (int guard = 0; f.Speed.Resting && guard < 1000; ++guard) f.Timer1.OnTimer();
  EXPECT_EQ(f.GameTime, 1440 + 360) << "06:00 on day two";
  EXPECT_EQ(f.DaysPassed, 2) << "the night's settlement ran";
  EXPECT_EQ(f.Timer1.Interval(), 250) << "back to the speed chosen before";

  // From 06:00 the next rest runs into the fair, due any minute after minute 2100: it
  // stops there, in the scene, and does not go on once the town is back.
  f.FormKeyDown('r', ModNone);
  for (int guard = 0; f.GameState == StateTown && guard < 1000; ++guard) f.Timer1.OnTimer();
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_GT(f.GameTime, 2100);
  EXPECT_LT(f.GameTime, 2 * 1440 + 360) << "the rest ran past the scene";
  EXPECT_FALSE(f.Speed.Resting);
  f.Image1MouseDown(0, 0);
  ASSERT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.Timer1.Interval(), 250);
}

TEST_F(TownSpeed, TheButtonsUnderThePlaqueChooseAndShowTheSpeed) {
  dir.Picture("images/Clock.png", 200, 170, 120);
  HeadlessGame game(dir.Path());
  TForm1& f = game.form;
  Open(f);
  std::vector<SpeedButton> buttons = SpeedButtons(f);
  ASSERT_EQ(buttons.size(), 4u);
  const SpeedButton& tenTimes = buttons[2];
  f.Image1MouseDown((tenTimes.Box.Left + tenTimes.Box.Right) / 2, (tenTimes.Box.Top + tenTimes.Box.Bottom) / 2);
  EXPECT_EQ(f.Speed.Factor, 10);
  EXPECT_EQ(f.GameState, StateTown) << "a speed button is no place";
  game.canvas.Log.clear();
  f.Redraw();
  EXPECT_FALSE(game.canvas.Find("Rectangle " + std::to_string(tenTimes.Box.Left)).empty());
  const std::vector<std::string> labels = game.canvas.Find("TextOut");
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(),
                          [](const std::string& s) { return s.find("10\xC3\x97") != std::string::npos; }));
}

TEST_F(TownSpeed, AStoryWithoutTheSwitchKeepsTheNormalClock) {
  dir.Write("txts/Story.txt", {"escape=off"});
  HeadlessGame game(dir.Path());
  TForm1& f = game.form;
  Open(f);
  f.FormKeyDown('3', ModNone);
  f.FormKeyDown('r', ModNone);
  EXPECT_EQ(f.Speed.Factor, 1);
  EXPECT_FALSE(f.Speed.Resting);
  EXPECT_TRUE(SpeedButtons(f).empty());
  EXPECT_EQ(f.Timer1.Interval(), 250);
}

// "night-rest=on": the night passes at the rest's pace without R; a scene stops it and
// the town rests again once it is back; a speed picked in a night watches that night.
TEST_F(TownSpeed, AStoryThatRestsItsNightsLetsThePlayerWatchOne) {
  dir.Write("txts/Story.txt", {"speed=on", "night-rest=on"});
  dir.Write("dial/EventsMaster.txt", {"-SEEN*%1379", "10000", "Events/Fair"});  // once, after 22:59
  dir.Write("dial/Events/Fair.txt", OneLineDialogue("Crier", "A fair!", "SEEN"));
  HeadlessGame game(dir.Path());
  TForm1& f = game.form;
  Open(f);
  f.GameTime = 1195;  // 19:55 on day one
  for (int i = 0; i < 5; ++i) f.Timer1.OnTimer();
  EXPECT_FALSE(f.Speed.Resting) << "the evening is watched";
  f.Timer1.OnTimer();
  EXPECT_TRUE(f.Speed.Resting) << "from 20:00 the town rests";

  for (int guard = 0; f.GameState == StateTown && guard < 1000; ++guard) f.Timer1.OnTimer();
  ASSERT_EQ(f.GameState, StateDialogue) << "the fair stops the rest";
  EXPECT_LT(f.GameTime, 1440);
  f.Image1MouseDown(0, 0);
  ASSERT_EQ(f.GameState, StateTown);
  for (int guard = 0; f.GameTime < 1440 + 360 && guard < 1000; ++guard) f.Timer1.OnTimer();
  EXPECT_EQ(f.GameTime, 1440 + 360) << "rested on to 06:00 after the scene";
  EXPECT_FALSE(f.Speed.Resting);
  EXPECT_EQ(f.Timer1.Interval(), 250);

  f.GameTime = 2 * 1440 + 1230;  // 20:30 on day two
  f.Timer1.OnTimer();
  ASSERT_TRUE(f.Speed.Resting);
  f.FormKeyDown('1', ModNone);  // the player watches this night at 1×
  const int32_t watchedFrom = f.GameTime;
  for (int i = 0; i < 30; ++i) f.Timer1.OnTimer();
  EXPECT_FALSE(f.Speed.Resting);
  EXPECT_EQ(f.GameTime, watchedFrom + 30) << "one minute a tick";
  f.GameTime = 3 * 1440 + 1199;  // the next evening
  f.Timer1.OnTimer();
  f.Timer1.OnTimer();
  EXPECT_TRUE(f.Speed.Resting) << "the next night rests again";
}

TEST_F(TownSpeed, WithoutTheNightRestTheNightIsWatched) {
  HeadlessGame game(dir.Path());
  TForm1& f = game.form;
  Open(f);
  f.GameTime = 1300;
  f.Timer1.OnTimer();
  EXPECT_FALSE(f.Speed.Resting);
  EXPECT_EQ(f.Timer1.Interval(), 250);
}

}  // namespace
