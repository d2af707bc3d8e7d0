// The day's settlement: the economy's arithmetic with fixed draws, its clamps, the
// rule for empty classes, and the clock's own part (day, dice purse, daily flags).
#include "Fixture.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"
#include "town/Settlement.h"

namespace {

struct SettlementCase {
  const char* label;
  AT before;  // coins, guards, merchants, craftsmen, farmers, prosperity, criminality,
              // respect, fear, story number, carried along
  std::initializer_list<int32_t> draws;
  AT after;
};

const SettlementCase kCases[] = {
    {"balanced town, draws 7 7 7", {100, 6, 10, 20, 70, 50, 30, 50, 40, 3, 4}, {7, 7, 7},
     {115, 6, 18, 31, 79, 50, 26, 50, 40, 3, 4}},
    {"criminality change of exactly -4.5 rounds to -4", {100, 5, 8, 16, 56, 50, 30, 50, 40, 0, 0},
     {0, 0, 0}, {107, 5, 8, 16, 56, 50, 26, 50, 40, 0, 0}},
    {"poor town, draws 14 3 0", {10, 6, 10, 20, 70, 20, 60, 10, 10, 0, 0}, {14, 3, 0},
     {10, 6, 12, 21, 70, 17, 60, 10, 10, 0, 0}},
    {"respect and fear are clamped before criminality; +0.5 prosperity rounds to 0",
     {100, 6, 10, 20, 70, 50, 30, 120, -20, 0, 0}, {0, 0, 0}, {109, 6, 10, 20, 70, 50, 25, 100, 0, 0, 0}},
    {"criminality clamps at 0 (-30.5 rounds to -30) and the treasury goes into debt",
     {0, 50, 10, 20, 70, 50, 5, 100, 100, 0, 0}, {0, 0, 0}, {-34, 50, 10, 20, 70, 53, 0, 100, 100, 0, 0}},
    {"prosperity clamps at 100", {0, 6, 10, 20, 70, 99, 0, 100, 100, 0, 0}, {0, 0, 0},
     {23, 6, 10, 20, 70, 100, 0, 100, 100, 0, 0}},
    {"criminality clamps at 100 and prosperity at 0", {0, 0, 10, 20, 70, 1, 100, 0, 0, 0, 0}, {0, 0, 0},
     {1, 0, 10, 20, 70, 0, 100, 0, 0, 0, 0}},
    {"a shrinking class stops at 0", {0, 6, 1, 20, 79, 0, 30, 50, 40, 0, 0}, {14, 0, 0},
     {-5, 6, 0, 20, 79, 0, 26, 50, 40, 0, 0}},
    // An empty class moves as if it had one member; an empty town has no per-head
    // terms (no guards per head, every share of the ideal mix missed).
    {"an empty class shrinks as if it had one member", {50, 6, 0, 30, 70, 5, 30, 50, 40, 0, 0},
     {14, 0, 0}, {46, 6, 0, 30, 70, 5, 26, 50, 40, 0, 0}},
    {"an empty class grows as if it had one member", {50, 6, 0, 30, 70, 50, 30, 50, 40, 0, 0},
     {14, 0, 0}, {111, 6, 160, 30, 70, 50, 26, 50, 40, 0, 0}},
    {"an empty town settles without dividing by zero", {10, 6, 0, 0, 0, 50, 30, 50, 40, 0, 0}, {7, 7, 7},
     {135, 6, 76, 213, 588, 48, 28, 50, 40, 0, 0}},
};

TEST(TownSettlement, SettlesTheEconomyWithFixedDraws) {
  for (const SettlementCase& c : kCases) {
    SCOPED_TRACE(c.label);
    ScriptedRandom random(c.draws);
    AT town = c.before;
    SettleTown(town, random);
    EXPECT_EQ(town, c.after);
    EXPECT_EQ(random.Drawn(), 3) << "one draw of random(15) per class";
    EXPECT_EQ(random.Left(), 0u);
  }
}

TEST(TownSettlement, DrawsAreTakenFromFifteenInClassOrder) {
  // Merchants, craftsmen, farmers: swapping the draws must change the result.
  ScriptedRandom a{14, 0, 0}, b{0, 0, 14};
  AT one = {100, 6, 10, 20, 70, 50, 30, 50, 40, 0, 0}, two = one;
  SettleTown(one, a);
  SettleTown(two, b);
  EXPECT_EQ(one[2], 10 + 16);  // 14 × 3.8 × 0.3 = 15.96
  EXPECT_EQ(one[4], 70);
  EXPECT_EQ(two[2], 10);
  EXPECT_EQ(two[4], 70 + 18);  // 14 × 0.6 × 2.1 = 17.64
  ScriptedRandom tooHigh{15};
  EXPECT_THROW(SettleTown(one, tooHigh), std::logic_error);
}

TEST(TownSettlement, ExtremeTownsStayWithinBounds) {
  // Dialogue effects can push any attribute anywhere; the settlement must neither
  // crash nor leave the clamped attributes out of range.
  const int32_t big = INT32_MAX, small = INT32_MIN;
  const AT towns[] = {
      {0, big, 1, 1, 1, small, big, small, big, 0, 0},
      {0, 0, -5, 5, 0, 50, 50, 50, 50, 0, 0},  // a population that sums to zero
      {0, 6, big, big, big, 100, 0, 100, 100, 0, 0},
  };
  for (const AT& start : towns) {
    ScriptedRandom random{14, 14, 14};
    AT town = start;
    SettleTown(town, random);
    for (int i = 5; i <= 8; ++i) {
      EXPECT_GE(town[i], 0) << i;
      EXPECT_LE(town[i], 100) << i;
    }
    for (int i = 2; i <= 4; ++i) EXPECT_GE(town[i], 0) << i;
  }
}

TEST(TownSettlement, SumsAtTheEdgesOf32BitsStopAtTheBound) {
  const int32_t big = INT32_MAX, small = INT32_MIN;
  struct Case {
    const char* label;
    AT town;
    int index;
    int32_t expected;
  } cases[] = {
      {"a full treasury gains its income", {big, 0, 10, 20, 70, 100, 0, 50, 40, 0, 0}, 0, big},
      {"an empty treasury pays its guards", {small, 1000, 10, 20, 70, 50, 30, 50, 40, 0, 0}, 0, small},
      // Guards beyond counting in a town of three: crime falls to nothing, not round to 100.
      {"the most guards per head", {0, big, 1, 1, 1, 50, 50, 0, 0, 0, 0}, 6, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedRandom random{14, 14, 14};
    AT town = c.town;
    SettleTown(town, random);
    EXPECT_EQ(town[c.index], c.expected);
  }
}

// The day's income of towns no play reaches but a story may set (a prosperity far past
// 100 with every class at the edge of 32 bits): the sum is exact, never wrapped round.
TEST(TownSettlement, TheIncomeAtTheEdgesOf32BitsIsExact) {
  const int32_t big = INT32_MAX, small = INT32_MIN;
  const AT towns[] = {
      {0, 6, big, big, big, big, 0, 0, 0, 0, 0},       {0, 6, small, small, small, big, 0, 0, 0, 0, 0},
      {0, 6, big, big, big, small, 0, 0, 0, 0, 0},     {0, 6, small, small, small, small, 0, 0, 0, 0, 0},
      {0, 6, 10, 20, 70, 50, 0, 0, 0, 0, 0},           {0, 6, -7, 3, 1, -9, 0, 0, 0, 0, 0},
      {0, 6, 499, 0, 1, big, 0, 0, 0, 0, 0},
  };
  for (const AT& town : towns) {
    SCOPED_TRACE(std::to_string(town[2]) + " / " + std::to_string(town[5]));
    const __int128 shares = 3 * static_cast<__int128>(town[2]) + 2 * static_cast<__int128>(town[3]) + town[4];
    const __int128 exact = shares * (static_cast<__int128>(town[5]) + 5) / 500;
    EXPECT_EQ(static_cast<__int128>(DailyIncome(town)), exact);
  }
}

TEST(TownSettlement, TheDayTurnsTheDicePurseAndTheDailyFlags) {
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
  struct Case {
    int32_t purse, renewed;
  } cases[] = {{0, 5}, {1, 5}, {4, 6}, {20, 10}, {-7, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.purse);
    f.DaysPassed = 3;
    f.DiceMoney = c.purse;
    f.Prayed = f.AttendedMass = true;
    f.Attrib = {100, 6, 10, 20, 70, 50, 30, 50, 40, 3, 4};
    game.random.Push(7);
    game.random.Push(7);
    game.random.Push(7);
    game.canvas.Log.clear();
    f.DailySettlement();
    EXPECT_EQ(f.DaysPassed, 4);
    EXPECT_EQ(f.DiceMoney, c.renewed);
    EXPECT_FALSE(f.Prayed);
    EXPECT_FALSE(f.AttendedMass);
    EXPECT_EQ(f.Attrib, (AT{115, 6, 18, 31, 79, 50, 26, 50, 40, 3, 4}));
    EXPECT_TRUE(game.canvas.Log.empty()) << "the settlement does not repaint";
  }
}

}  // namespace
