// The game clock: a minute a tick in the town only, one day's settlement per tick,
// the ending check and the roll for an event.
#include "TownFixture.h"
#include "platform/GameError.h"

#include <filesystem>

namespace {

class TownClock : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    ShowTownOnDayOne(f);
    f.GameTime = 100;
    f.DiceMoney = 5;
    game.canvas.Log.clear();
  }
  // One tick whose event roll misses (a draw of 0 out of 7).
  void QuietTick() {
    game.random.Push(0);
    f.Timer1Timer();
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(TownClock, TicksOutsideTheTownDoNothing) {
  for (int32_t state : {StateMenu, StateIntro, StateDialogue, StatePlaceMenu, StateSubMenu,
                        StateActionResult, StateDiceGame, StateCredits}) {
    f.GameState = state;
    f.GameTime = 1440 * 5;
    f.Timer1Timer();
    EXPECT_EQ(f.GameTime, 1440 * 5) << state;
    EXPECT_EQ(f.DaysPassed, 1) << state;
  }
  EXPECT_EQ(game.random.Drawn(), 0);
  EXPECT_TRUE(game.canvas.Log.empty());
}

TEST_F(TownClock, ATickIsAMinuteAndARepaintOfTheTown) {
  QuietTick();
  EXPECT_EQ(f.GameTime, 101);
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_FALSE(game.canvas.Find("StretchDraw").empty());
  EXPECT_EQ(game.random.Drawn(), 1) << "only the event roll";
}

TEST_F(TownClock, TheFirstDayIsSettledWhenTheClockPasses1440) {
  f.GameTime = 1439;
  QuietTick();  // 1440: still the first day
  EXPECT_EQ(f.DaysPassed, 1);
  // The settlement's three draws come before the event roll.
  for (int draw : {7, 7, 7, 0}) game.random.Push(draw);
  f.Prayed = true;
  f.Timer1Timer();  // 1441
  EXPECT_EQ(f.DaysPassed, 2);
  EXPECT_FALSE(f.Prayed);
  EXPECT_EQ(f.Attrib, (AT{115, 6, 18, 31, 79, 50, 26, 50, 40, 0, 0}));
  f.GameTime = 2879;
  QuietTick();  // 2880
  EXPECT_EQ(f.DaysPassed, 2);
  for (int draw : {0, 0, 0, 0}) game.random.Push(draw);
  f.Timer1Timer();  // 2881
  EXPECT_EQ(f.DaysPassed, 3);
  EXPECT_EQ(game.random.Left(), 0u);
}

TEST_F(TownClock, DaysSpentAwayAreSettledOneATick) {
  f.GameTime = 5000;  // many costly actions: three days behind
  const int32_t daysAfterTick[] = {2, 3, 4, 4, 4};
  for (int32_t days : daysAfterTick) {
    f.Timer1Timer();  // unscripted draws: the fallback source answers
    EXPECT_EQ(f.DaysPassed, days) << "at " << f.GameTime;
    if (f.GameState != StateTown) f.GameState = StateTown;  // an event may have started
  }
}

TEST_F(TownClock, TheEndingStartsWhenItsRequirementHoldsAndNoEventIsRolled) {
  QuietTick();
  EXPECT_EQ(f.GameState, StateTown);
  f.PEff = {"READY_TO_END"};
  game.random.Push(6);  // would start the event, were it rolled
  f.Timer1Timer();
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.ReturnState, StateCredits);
  EXPECT_EQ(f.Speaker, "Narrator");
  EXPECT_EQ(game.random.Left(), 1u) << "no event roll in the tick the ending starts";
}

TEST_F(TownClock, AnEmptyEndingRequirementEndsTheGameAtOnce) {
  dir.Write("txts/EndingReqr.txt", {"", "anything below is not read"});
  f.Timer1Timer();
  EXPECT_EQ(f.ReturnState, StateCredits);
  EXPECT_EQ(f.GameState, StateDialogue);
}

TEST_F(TownClock, OneTickInSevenTriesTheEvents) {
  for (int draw : {0, 5}) {
    game.random.Push(draw);
    f.Timer1Timer();
    EXPECT_EQ(f.GameState, StateTown) << draw;
  }
  game.random.Push(6);
  game.random.Push(0);  // the event's own chance of 10000 in 10000
  f.Timer1Timer();
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_EQ(f.Speaker, "Crier");
}

TEST_F(TownClock, AnUnreadableEndingFileIsReportedOnceUntilItIsReadableAgain) {
  const std::string ending = dir.Path() + "/txts/EndingReqr.txt";
  std::filesystem::remove(ending);
  EXPECT_THROW(f.Timer1Timer(), GameError);
  EXPECT_EQ(f.GameTime, 101) << "the minute of the failed tick stays";
  for (int i = 0; i < 3; ++i) EXPECT_NO_THROW(QuietTick());
  EXPECT_EQ(f.GameTime, 104);

  dir.Write("txts/EndingReqr.txt", {"READY_TO_END"});
  EXPECT_NO_THROW(QuietTick());
  std::filesystem::remove(ending);
  EXPECT_THROW(f.Timer1Timer(), GameError);
  EXPECT_NO_THROW(QuietTick());
}

// The events are tried many times a minute (four a second with the fast clock): a
// broken list is one report, and another only once the file has changed.
TEST_F(TownClock, ABrokenEventListIsReportedOnceUntilTheFileChanges) {
  dir.Write("dial/EventsMaster.txt", {"", "ten", "Events/Fair"});
  auto rollTheEvents = [&] {
    game.random.Push(6);
    try {
      f.Timer1Timer();
    } catch (const GameError& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  EXPECT_NE(rollTheEvents().find("EventsMaster.txt:2: expected the event's chance"), std::string::npos);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rollTheEvents(), "") << "reported again at roll " << i + 2;

  dir.Write("dial/EventsMaster.txt", {"", "ten thousand", "Events/Fair"});
  EXPECT_NE(rollTheEvents().find("\"ten thousand\""), std::string::npos) << "the changed file was not reported";
  EXPECT_EQ(rollTheEvents(), "");

  // The data folder deleted under the running game.
  std::filesystem::remove(dir.Path() + "/dial/EventsMaster.txt");
  EXPECT_NE(rollTheEvents().find("EventsMaster.txt: cannot open"), std::string::npos);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rollTheEvents(), "") << "reported again at roll " << i + 2;
  EXPECT_EQ(f.GameState, StateTown);
}

}  // namespace
