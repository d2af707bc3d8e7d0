// The dice table: a round's ticks, its placement and movement, the coins it moves,
// and what happens when the round is refused, interrupted or cannot start.
#include "Fixture.h"
#include "platform/GameError.h"

#include <filesystem>

namespace {

class DiceGame : public ::testing::Test {
protected:
  void SetUp() override {
    for (int n = 1; n <= 6; ++n)
      dir.Picture("images/DiceGame/Dice" + std::to_string(n) + ".png", 40 * n, 0, 0);
    dir.Picture("images/Tavern.jpg", 1, 1, 1);
    dir.Write("txts/Tavern.txt", Button(0.1, 0.1, 0.2, 0.2, "DiceGame"));
    f.GameState = StateDiceGame;
    f.BTarg = {"Play1c", "Tavern"};
    f.DiceMoney = 5;
    f.Attrib[0] = 10;
    f.GameTime = 1000;
  }
  void Click(const std::string& target) {
    f.BAct = target == "Play1c" ? 1 : 2;
    f.Image1MouseDown(0, 0);
  }
  // As the event loop does: a stopped timer does not fire.
  void Ticks(int n) {
    for (int i = 0; i < n; ++i)
      if (f.Timer3.Enabled()) f.Timer3Timer();
  }
  // Scripts a whole round in which the dice show his and then your faces: every
  // placement draw is 0 except the faces, and the faces of t = 30 and t = 210 are 1.
  void ScriptRound(int his1, int his2, int your1, int your2) {
    auto place = [&](int face1, int face2) {
      for (int v : {0, 0, 0, 0, face1 - 1, 0, 0, 0, 0, face2 - 1}) game.random.Push(v);
    };
    place(1, 1);
    for (int v : {0, 0, his1 - 1, his2 - 1}) game.random.Push(v);
    place(1, 1);
    for (int v : {0, 0, your1 - 1, your2 - 1}) game.random.Push(v);
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};  // a 1920 × 1080 surface
  TForm1& f = game.form;
};

TEST_F(DiceGame, ARoundMovesOneCoinToTheHigherSum) {
  struct Case {
    int his1, his2, your1, your2;
    int32_t coins, purse;
    std::string result;
    int32_t startCoins = 10, startPurse = 5;
  } cases[] = {
      {1, 2, 6, 6, 11, 4, "You won 1 coin."},
      {5, 6, 1, 1, 9, 6, "You lost 1 coin."},
      {3, 4, 2, 5, 10, 5, "It is a tie. No one won."},
      // At the edges of 32 bits the coin stops at the bound instead of wrapping round.
      {1, 2, 6, 6, INT32_MAX, 4, "You won 1 coin.", INT32_MAX, 5},
      {5, 6, 1, 1, INT32_MIN, INT32_MAX, "You lost 1 coin.", INT32_MIN, INT32_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    SetUp();
    f.Attrib[0] = c.startCoins;
    f.DiceMoney = c.startPurse;
    ScriptRound(c.his1, c.his2, c.your1, c.your2);
    Click("Play1c");
    EXPECT_EQ(f.GameTime, 1030);
    Ticks(1);
    EXPECT_EQ(f.Timer3.Tag, 2);
    EXPECT_EQ(f.LineSaid, "The other player throws dices.");
    Ticks(89);  // t = 2 .. 90
    EXPECT_EQ(f.HisScore, c.his1 + c.his2);
    EXPECT_EQ(f.LineSaid, "He has got " + std::to_string(c.his1 + c.his2));
    Ticks(90);  // t = 91 .. 180
    EXPECT_EQ(f.LineSaid, "It is your turn.");
    Ticks(90);  // t = 181 .. 270
    EXPECT_EQ(f.YourScore, c.your1 + c.your2);
    EXPECT_EQ(f.LineSaid, c.result);
    EXPECT_EQ(f.Attrib[0], c.coins);
    EXPECT_EQ(f.DiceMoney, c.purse);
    EXPECT_TRUE(f.Timer3.Enabled());
    Ticks(89);  // t = 271 .. 359
    EXPECT_TRUE(f.Timer3.Enabled());
    EXPECT_EQ(f.GameTime, 1030);
    Ticks(1);  // t = 360
    EXPECT_FALSE(f.Timer3.Enabled());
    EXPECT_EQ(f.GameTime, 1040);
    EXPECT_TRUE(f.DiceImg[3].Empty()) << "the faces are released at the end";
    EXPECT_EQ(game.random.Left(), 0u);
  }
}

TEST_F(DiceGame, DicePlacedAtTheirBoundsMoveAFractionOfTheWayRoundedHalfToEven) {
  // Die 1 from (160, 77) toward (960 + 279, 154 + 269); die 2 at the far end of its ranges.
  for (int v : {0, 0, 279, 269, 3, 319, 153, 319, 269, 5}) game.random.Push(v);
  Click("Play1c");
  Ticks(1);
  const auto d1 = f.Dices[1], d2 = f.Dices[2];
  EXPECT_EQ((std::array<int32_t, 6>{0, 160, 77, 1239, 423, 4}), d1);
  EXPECT_EQ((std::array<int32_t, 6>{0, 479, 369, 1279, 809, 6}), d2);
  game.canvas.Log.clear();
  Ticks(1);  // k = 2: a third of the way in 60 steps
  // (1239 - 160) / 180 * 3 = 17.98 -> 18; (423 - 77) / 180 * 3 = 5.77 -> 6
  EXPECT_EQ(f.Dices[1][1], 178);
  EXPECT_EQ(f.Dices[1][2], 83);
  // (1279 - 479) / 60 = 13.33 -> 13; (809 - 369) / 60 = 7.33 -> 7
  EXPECT_EQ(f.Dices[2][1], 492);
  EXPECT_EQ(f.Dices[2][2], 376);
  // The die is painted where it is, 1920 / 13 = 147 pixels square.
  EXPECT_EQ(game.canvas.Find("StretchDraw 178,83,325,230").size(), 1u);
}

TEST_F(DiceGame, HalfPixelStepsGoToTheEvenNeighbour) {
  // A die 30 pixels from its target at pace 3 steps 0.5 -> 0; at 90 it steps 1.5 -> 2.
  f.Timer3.Tag = 5;
  f.Timer3.SetEnabled(true);
  f.Dices[1] = {0, 100, 100, 130, 190, 1};
  f.Dices[2] = {0, 100, 100, 70, 10, 1};
  Ticks(1);
  EXPECT_EQ(f.Dices[1][1], 100);
  EXPECT_EQ(f.Dices[1][2], 102);
  EXPECT_EQ(f.Dices[2][1], 100);
  EXPECT_EQ(f.Dices[2][2], 98);
}

TEST_F(DiceGame, OnA1280SurfaceHisDiceStartBetween106And318) {
  HeadlessGame g{dir.Path(), 1280, 695};
  g.form.GameState = StateDiceGame;
  g.form.DiceMoney = 1;
  for (int v : {0, 0, 0, 0, 0, 212, 0, 0, 0, 0}) g.random.Push(v);
  g.form.Timer3.SetEnabled(true);
  g.form.Timer3Timer();
  EXPECT_EQ(g.form.Dices[1][1], 106);
  EXPECT_EQ(g.form.Dices[2][1], 318);
  EXPECT_EQ(g.canvas.Find("StretchDraw 106,").front().substr(0, 27), "StretchDraw 106,51,204,149 ");
}

TEST_F(DiceGame, WithAnEmptyPurseTheRoundIsRefusedAndCostsTheClick) {
  f.DiceMoney = 0;
  for (int round = 1; round <= 2; ++round) {
    Click("Play1c");
    Ticks(1);
    EXPECT_EQ(f.LineSaid, "The other player has no money left.");
    EXPECT_TRUE(f.DiceRefused);
    EXPECT_FALSE(f.Timer3.Enabled());
    EXPECT_EQ(f.GameTime, 1000 + 30 * round);
  }
  EXPECT_EQ(game.random.Drawn(), 0) << "no dice were thrown";
  EXPECT_TRUE(f.DiceImg[1].Empty());
  EXPECT_EQ(f.Attrib[0], 10);
}

TEST_F(DiceGame, WinningHisLastCoinRefusesTheNextRoundUntilANewDay) {
  f.DiceMoney = 1;
  ScriptRound(1, 1, 6, 6);
  Click("Play1c");
  Ticks(360);
  EXPECT_EQ(f.DiceMoney, 0);
  Click("Play1c");
  Ticks(1);
  EXPECT_TRUE(f.DiceRefused);
  f.DailySettlement();
  EXPECT_EQ(f.DiceMoney, 5);
  Click("Play1c");
  Ticks(1);
  EXPECT_FALSE(f.DiceRefused) << "a round that starts clears the refusal";
  EXPECT_TRUE(f.Timer3.Enabled());
}

TEST_F(DiceGame, AClickDuringARoundIsIgnored) {
  Click("Play1c");
  Ticks(40);
  const auto dice = f.Dices;
  Click("Play1c");
  EXPECT_EQ(f.GameTime, 1030);
  EXPECT_EQ(f.Timer3.Tag, 41);
  EXPECT_EQ(f.Dices.d, dice.d);
}

TEST_F(DiceGame, LeavingTheTableFreezesTheRoundUntilItIsEnteredAgain) {
  Click("Play1c");
  Ticks(50);
  const auto dice = f.Dices;
  Click("Tavern");
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  Ticks(100);
  EXPECT_EQ(f.Timer3.Tag, 51);
  EXPECT_EQ(f.Dices.d, dice.d);
  f.GameState = StateDiceGame;
  Ticks(1);
  EXPECT_EQ(f.Timer3.Tag, 52);
  EXPECT_NE(f.Dices.d, dice.d);
}

TEST_F(DiceGame, AMissingFaceRefusesTheRoundAndStopsTheTimer) {
  std::filesystem::remove(dir.Path() + "/images/DiceGame/Dice4.png");
  Click("Play1c");
  try {
    Ticks(1);
    ADD_FAILURE() << "the round started without its faces";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("Dice4.png"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(f.Timer3.Enabled());
  EXPECT_TRUE(f.DiceImg[1].Empty()) << "no face replaced the last round's";
  EXPECT_EQ(f.GameTime, 1030);
}

TEST_F(DiceGame, TheAnimationTimerDoesNothingAwayFromTheTable) {
  for (int32_t state : {StateMenu, StateTown, StatePlaceMenu, StateActionResult, StateSubMenu}) {
    f.GameState = state;
    f.Timer3.Tag = 0;
    f.Timer3.SetEnabled(true);
    Ticks(3);
    EXPECT_EQ(f.Timer3.Tag, 0) << state;
    EXPECT_TRUE(f.DiceImg[1].Empty());
  }
}

}  // namespace

// The story's "dice-table" switch: both totals said, the result kept until the next
// click, and no round walked away from for free once his total is known.
TEST_F(DiceGame, TheTalkingTableSaysBothTotalsAndKeepsTheResult) {
  f.Story.DiceTableTalks = true;
  ScriptRound(5, 6, 1, 1);
  Click("Play1c");
  Ticks(361);
  EXPECT_FALSE(f.Timer3.Enabled());
  EXPECT_EQ(f.LineSaid, "He has got 11, you have got 2. You lost 1 coin.");
  EXPECT_TRUE(f.DiceResultKept);
  f.Redraw();
  bool drawn = false;
  for (const std::string& call : game.canvas.Log) drawn = drawn || call.find("You lost 1 coin.") != std::string::npos;
  EXPECT_TRUE(drawn) << "the result stays on the table after the round";
  Click("Play1c");  // the next click starts afresh
  EXPECT_FALSE(f.DiceResultKept);
}

TEST_F(DiceGame, LeavingTheTalkingTableEndsTheRoundAndOnceHisTotalIsKnownCostsTheStake) {
  struct Case {
    int ticks;  // how far the round went before leaving
    int32_t coins, purse;
  } cases[] = {
      {50, 10, 5},   // he is still throwing: the round is called off
      {95, 9, 6},    // his total is known, yours is not: the stake is lost
      {200, 9, 6},   // your dice are rolling: the same
      {300, 9, 6},   // settled already (he won): nothing more moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ticks);
    SetUp();
    game.random = ScriptedRandom();  // the last case's round left draws unused
    f.Story.DiceTableTalks = true;
    ScriptRound(5, 6, 1, 1);
    Click("Play1c");
    Ticks(c.ticks);
    Click("Tavern");
    EXPECT_FALSE(f.Timer3.Enabled()) << "no round waits at an empty table";
    EXPECT_EQ(f.Attrib[0], c.coins);
    EXPECT_EQ(f.DiceMoney, c.purse);
    EXPECT_EQ(f.GameTime, 1040);
  }
}

namespace {

// With the switch, every throw comes to rest wholly on the felt and on its player's
// half (his above the middle line, yours below), the two dice apart; the dice stay
// where they landed after the round, his from the moment yours are thrown, until a
// click puts them away.
TEST_F(DiceGame, TheTalkingTablesDiceLandOnTheirOwnHalfAndStay) {
  f.Story.DiceTableTalks = true;
  const int W = f.W, H = f.H, size = W / 13;
  const TRect his{static_cast<int>(0.06 * W), static_cast<int>(0.08 * H), static_cast<int>(0.75 * W),
                  static_cast<int>(0.463 * H)};
  const TRect yours{his.Left, his.Bottom, his.Right, static_cast<int>(0.84 * H)};
  auto onHalf = [&](const DiceInf& dice, const TRect& half, const char* whose) {
    for (int d = 1; d <= 2; ++d) {
      EXPECT_GE(dice[d][1], half.Left) << whose << " die " << d;
      EXPECT_LE(dice[d][1] + size, half.Right) << whose << " die " << d;
      EXPECT_GE(dice[d][2], half.Top) << whose << " die " << d;
      EXPECT_LE(dice[d][2] + size, half.Bottom) << whose << " die " << d;
    }
    EXPECT_LE(dice[1][1] + size, dice[2][1]) << whose << " dice lie on each other";
  };
  auto diceDrawn = [&] {
    game.canvas.Log.clear();
    f.Redraw();
    int n = 0;
    for (const std::string& call : game.canvas.Log) n += call.find("Dice") != std::string::npos && call.rfind("StretchDraw", 0) == 0;
    return n;
  };
  for (int round = 0; round < 40; ++round) {  // the game's own random draws
    SCOPED_TRACE("round " + std::to_string(round));
    f.Attrib[0] = 100;
    Click("Play1c");
    Ticks(200);
    EXPECT_EQ(diceDrawn(), 4) << "his dice went when yours were thrown";
    Ticks(161);
    ASSERT_FALSE(f.Timer3.Enabled());
    onHalf(f.HisDice, his, "his");
    onHalf(f.Dices, yours, "your");
    EXPECT_EQ(diceDrawn(), 4) << "the dice vanished as they stopped";
  }
  f.BAct = 0;
  f.Image1MouseDown(5, 5);  // a click off the buttons
  EXPECT_EQ(diceDrawn(), 0) << "a click puts the dice away";
}

}  // namespace
