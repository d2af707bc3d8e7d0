// The result actions of a place in town: their tests, changes, texts and costs.
#include "Fixture.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <map>

namespace {

// coins, guards, merchants, craftsmen, farmers, prosperity, criminality, respect,
// fear, story number, carried along
const AT kTown = {100, 6, 10, 20, 70, 50, 30, 50, 40, 7, 9};

// One row of the action table. Both maps go from attribute index to value, and expect is laid over
// the town after set, so an attribute named only in set must keep its set value.
struct ActionCase {
  const char* label;
  std::string target;
  std::map<int, int32_t> set;  // attributes changed from kTown before the action
  bool prayed, attended;       // the daily flags before the action
  std::map<int, int32_t> expect;  // attributes expected to differ from the start
  std::string text;
  int32_t minutes;
};

// The guard rows count merchants, craftsmen and farmers as heads, not the guards: with 100
// farmers, 10 + 20 + 100 = 130, and a twentieth of that is the limit. Hiring takes one farmer and
// firing gives one back. With no farmers, 60 + 80 = 140 heads still allow 7 guards, so the hire
// goes through and leaves -1 farmers. In the row with the fewest farmers the heads come to
// 2147483646, though merchants and craftsmen alone exceed 32 bits.
const ActionCase kCases[] = {
    {"first prayer", "Pray", {}, false, false, {{7, 51}},
     "You pray in the church and some of the people notice that", 15},
    {"second prayer", "Pray", {}, true, false, {}, "And so you pray again", 15},
    {"prayer past 100 is not clamped", "Pray", {{7, 100}}, false, false, {{7, 101}},
     "You pray in the church and some of the people notice that", 15},
    {"first mass", "AttendMass", {{8, 0}}, false, false, {{7, 52}, {8, -1}},
     "You attend the mass of the day.", 60},
    {"second mass", "AttendMass", {}, false, true, {}, "There is no other mass today.", 60},
    {"donate the last coin", "Donate", {{0, 1}}, false, false, {{0, 0}, {7, 51}},
     "You throw a coin in the urn.", 0},
    {"donate with no coins", "Donate", {{0, 0}}, false, false, {}, "You do not have even a single coin.", 0},
    {"donate in debt", "Donate", {{0, -4}}, false, false, {}, "You do not have even a single coin.", 0},
    // 130 heads support 6.5 -> 6 guards, 150 heads 7.5 -> 8: halves go to the even side.
    {"hire below 6 of 130", "HireGuard", {{1, 5}, {4, 100}}, false, false, {{1, 6}, {4, 99}},
     "You employ one more guard.", 0},
    {"hire at 6 of 130", "HireGuard", {{1, 6}, {4, 100}}, false, false, {},
     "You have already reached the supported number of guards.", 0},
    {"hire the 8th of 150", "HireGuard", {{1, 7}, {4, 120}}, false, false, {{1, 8}, {4, 119}},
     "You employ one more guard.", 0},
    {"hire at 8 of 150", "HireGuard", {{1, 8}, {4, 120}}, false, false, {},
     "You have already reached the supported number of guards.", 0},
    {"hire without farmers", "HireGuard", {{2, 60}, {3, 80}, {4, 0}}, false, false, {{1, 7}, {4, -1}},
     "You employ one more guard.", 0},
    {"fire the 7th", "FireGuard", {{1, 7}}, false, false, {{1, 6}, {4, 71}},
     "You fired the worst performing guard.", 0},
    {"fire at 6", "FireGuard", {}, false, false, {}, "You cannot fire another guard.", 0},
    {"manage guards", "ManageGuards", {{1, 7}, {4, 120}}, false, false, {},
     "The maximum supported number of guards is 8.\r\nYou currently employ 7 guards.\r\n"
     "You need at least 6 guards.",
     0},
    // At the edges of 32 bits a change stops at the bound instead of wrapping round.
    {"prayer at the top", "Pray", {{7, INT32_MAX}}, false, false, {},
     "You pray in the church and some of the people notice that", 15},
    {"mass at the edges", "AttendMass", {{7, INT32_MAX - 1}, {8, INT32_MIN}}, false, false, {{7, INT32_MAX}},
     "You attend the mass of the day.", 60},
    {"donation at the top of respect", "Donate", {{7, INT32_MAX}}, false, false, {{0, 99}},
     "You throw a coin in the urn.", 0},
    {"hire with the fewest farmers", "HireGuard", {{1, 5}, {2, INT32_MAX}, {3, INT32_MAX}, {4, INT32_MIN}}, false, false,
     {{1, 6}}, "You employ one more guard.", 0},
    {"fire with the most farmers", "FireGuard", {{1, 7}, {4, INT32_MAX}}, false, false, {{1, 6}},
     "You fired the worst performing guard.", 0},
    {"prosperity", "CheckProsperity", {{5, -3}}, false, false, {},
     "An average farmer can earn -3 golden coins a month.", 0},
    {"population", "CheckPopulation", {}, false, false, {},
     "The number of farmers in town is 70.\r\nThe number of craftsmen in town is 20.\r\n"
     "The number of merchants in town is 10.",
     0},
};

class TownActions : public ::testing::Test {
protected:
  void SetUp() override {
    // LoadAction loads the panel picture before it acts, so without this file the actions would
    // throw.
    dir.Picture("images/Action.png", 90, 60, 30);
    Reset();
  }
  // Puts back what an action may have changed, so that table rows do not build on each other.
  // Three button areas and a BAct of 2 are there to be cleared: a result action must leave none
  // and 0, while an unknown target must leave BAct alone. The daily flags are not reset here; the
  // table test sets them itself for each row.
  void Reset() {
    f.GameState = StatePlaceMenu;
    f.CurrentMenu = "Tavern";
    f.ReturnState = StateTown;
    f.Attrib = kTown;
    f.GameTime = 500;
    f.BCoor.resize(3);
    f.BAct = 2;
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(TownActions, ResultActionsChangeTheTownSayTheirTextAndCostTheirTime) {
  for (const ActionCase& c : kCases) {
    SCOPED_TRACE(c.label);
    Reset();
    for (auto [i, v] : c.set) f.Attrib[i] = v;
    // Copied after the row's own changes and before the action, so attributes the row does not
    // mention are checked for staying the same.
    AT expected = f.Attrib;
    for (auto [i, v] : c.expect) expected[i] = v;
    f.Prayed = c.prayed;
    f.AttendedMass = c.attended;
    // Emptied just before the action, so an entry found afterwards was painted by it.
    game.canvas.Log.clear();

    f.LoadAction(c.target);

    EXPECT_EQ(f.Attrib, expected);
    EXPECT_EQ(f.LineSaid, c.text);
    EXPECT_EQ(f.GameTime, 500 + c.minutes);
    EXPECT_EQ(f.GameState, StateActionResult);
    EXPECT_EQ(f.ReturnState, StatePlaceMenu);
    EXPECT_TRUE(f.BCoor.empty());
    EXPECT_EQ(f.BAct, 0);
    EXPECT_FALSE(f.ActionImg.Empty());
    EXPECT_FALSE(game.canvas.Log.empty()) << "the result is painted";
  }
}

TEST_F(TownActions, PrayerAndMassCountOncePerDay) {
  f.LoadAction("Pray");
  f.LoadAction("AttendMass");
  EXPECT_TRUE(f.Prayed);
  EXPECT_TRUE(f.AttendedMass);
  f.LoadAction("Pray");
  f.LoadAction("AttendMass");
  // Only the first round counts: 50 + 1 for the prayer + 2 for the mass. Fear likewise drops once,
  // from 40 to 39, but the time of all four actions is charged.
  EXPECT_EQ(f.Attrib[7], 53);
  EXPECT_EQ(f.Attrib[8], 39);
  EXPECT_EQ(f.GameTime, 500 + 2 * 15 + 2 * 60);
}

// Respect and fear are graded separately with the same bounds: up to 32 is low, 33 to 65 is middle
// and 66 upwards is high. Values outside 0 to 100 fall into the outer grades, as -5 and 140 do.
// The respect sentence comes first.
TEST_F(TownActions, ReputationSentencesChangeAt33And66) {
  const std::string lowR = "People do not respect you much.";
  const std::string midR = "You managed to earn yourself a fair emount of respect from the people.";
  const std::string highR = "People look up to you and recognize you as a just leader.";
  const std::string lowF = "People are not afraid of you.";
  const std::string midF =
      "You managed to establish a good control over situation thanks to the fear of your person.";
  const std::string highF = "Criminal elements tremble in fear of your swift and strict actions.";
  struct Case {
    int32_t respect, fear;
    std::string text;
  } cases[] = {
      {32, 66, lowR + "\r\n" + highF},  {33, 65, midR + "\r\n" + midF}, {65, 33, midR + "\r\n" + midF},
      {66, 32, highR + "\r\n" + lowF},  {-5, 140, lowR + "\r\n" + highF},
  };
  // There is no Reset between rows. The two attributes are overwritten each time and only the text
  // is checked, so the state left by the previous action does not matter.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.respect) + "/" + std::to_string(c.fear));
    f.Attrib[7] = c.respect;
    f.Attrib[8] = c.fear;
    f.LoadAction("CheckReputation");
    EXPECT_EQ(f.LineSaid, c.text);
  }
}

TEST_F(TownActions, CriminalityIsReportedInTenthsRoundedHalfToEven) {
  struct Case {
    int32_t criminality, people;
  } cases[] = {{25, 2}, {35, 4}, {46, 5}, {5, 0}, {15, 2}, {100, 10}, {-15, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.criminality);
    f.Attrib[6] = c.criminality;
    f.LoadAction("CheckCriminality");
    EXPECT_EQ(f.LineSaid, "On average " + std::to_string(c.people) +
                              " people of 10 would be willing to commit a crime.");
  }
}

TEST_F(TownActions, AnUnknownTargetOnlyLoadsThePanel) {
  // Names must match exactly: a small first letter or a trailing space is enough to make a target
  // unknown. The rounds share one form without a Reset, which works because an unknown target
  // leaves the checked state as it was.
  for (std::string target : {"pray", "Pray ", "", "Resume2"}) {
    SCOPED_TRACE(target);
    game.canvas.Log.clear();
    f.LoadAction(target);
    EXPECT_EQ(f.GameState, StatePlaceMenu);
    EXPECT_EQ(f.ReturnState, StateTown);
    EXPECT_EQ(f.Attrib, kTown);
    EXPECT_EQ(f.GameTime, 500);
    EXPECT_EQ(f.BAct, 2);
    // The panel is loaded before the target is looked at. The picture then stays in the form, so
    // only the first round proves the loading.
    EXPECT_FALSE(f.ActionImg.Empty());
    EXPECT_TRUE(game.canvas.Log.empty()) << "nothing is repainted";
  }
}

TEST_F(TownActions, AMissingPanelStopsTheActionBeforeItIsTaken) {
  // The fixture's folder already holds the panel picture, so this test needs a second game over an
  // empty one.
  TempDir empty;
  HeadlessGame bare{empty.Path()};
  bare.form.GameState = StatePlaceMenu;
  bare.form.Attrib = kTown;
  EXPECT_THROW(bare.form.LoadAction("Pray"), GameError);
  // Respect still at 50 and the flag still unset show that the load fails before the prayer is
  // counted, so the day's first prayer is not used up.
  EXPECT_EQ(bare.form.Attrib[7], kTown[7]);
  EXPECT_FALSE(bare.form.Prayed);
  EXPECT_EQ(bare.form.GameState, StatePlaceMenu);
  EXPECT_TRUE(bare.form.ActionImg.Empty());
}

}  // namespace
