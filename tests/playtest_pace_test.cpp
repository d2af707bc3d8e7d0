// The pace of careful games on a small town: the clock must really run for the
// minutes the run counts, the days must settle and the ending must come, whatever
// else the town's screen offers beside its places.
#include "Pace.h"
#include "Playtest.h"
#include "TownFixture.h"
#include "state/StorySettings.h"

#include <sstream>

namespace {

class PaceTown : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOneLineOpenings(dir);
    dir.Write("txts/EndingReqr.txt", {"-ENDED*%2880"});  // due as the third day begins
  }
  PaceOptions Options(int games = 2) const {
    PaceOptions o;
    o.Folder = dir.Path();
    o.Games = games;
    o.Seed = 3;
    o.Days = 5;
    return o;
  }
  TempDir dir;
};

// The town's own buttons that are no place (the pause menu, the journal) are passed
// over on the rounds: a journal left open holds the clock, and the games once stayed
// on their first day counting minutes that never passed.
TEST_F(PaceTown, TheClockRunsAndTheEndingComesWhateverTheTownOffers) {
  const std::vector<std::string> town = Join({Button(0.01, 0.01, 0.05, 0.05, "GameMenu"), Button(0.3, 0.4, 0.5, 0.6, "Tavern"),
                                 Button(0.9, 0.01, 0.99, 0.05, "Journal")});
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    bool journalButton;
  } cases[] = {
      {"the plain town", {}, false},
      {"the journal's button in the town", {"journal=on", "ledger=on"}, true},
      {"every comfort on", {"journal=on", "speed=on", "autosave=on", "rewind=on", "skip=on", "escape=on"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(kStorySettingsFile, c.settings);
    if (c.journalButton) dir.Write("txts/Town.txt", town);
    for (const PaceGame& g : MeasurePace(Options())) {
      EXPECT_EQ(g.Stuck, "");
      EXPECT_TRUE(g.Ended);
      EXPECT_EQ(g.EndingDay, 3);
      // Day 1 and day 2 watched, less the minutes spent in the places and scenes.
      EXPECT_GT(g.TownMinutes, 1440);
      EXPECT_LE(g.TownMinutes, 2880);
      EXPECT_LE(g.LongestQuiet, 14 * 60) << "a stretch lies within one day's 06:00 to 20:00";
      EXPECT_GT(g.RealMinutesToEnding, g.TownMinutes * 0.25 / 60);
      EXPECT_LT(g.RealMinutesToEnding, 60.0);
    }
  }
}

// The hours the clock leaves free: a scene the clock starts at ten each morning takes
// that hour, and only that hour, from the fourteen between 06:00 and 20:00 of the two
// whole days before the ending; the first day counts from its opening hour.
TEST_F(PaceTown, CountsTheDaytimeHoursTheClockLeavesFree) {
  dir.Write("dial/EventsMaster.txt", {"clock-conditions-are-off", "0", "Events/Fair"});  // never: its chance is 0
  const std::vector<PaceGame> quiet = MeasurePace(Options(1));
  ASSERT_EQ(quiet.at(0).FreeDaytimeHours.size(), 2u);
  EXPECT_EQ(quiet.at(0).FreeDaytimeHours, (std::vector<int32_t>{14, 14}));

  dir.Write(kStorySettingsFile, {"clock-conditions=on", "start-hour=8"});
  dir.Write("dial/EventsMaster.txt", {"@hour>9*@hour<11", "10000", "Events/Fair"});
  const PaceGame g = MeasurePace(Options(1)).at(0);
  EXPECT_EQ(g.FreeDaytimeHours, (std::vector<int32_t>{11, 13})) << "day 1 from 08:00, less 10:00; day 2 less 10:00";

  std::ostringstream out;
  PrintPace({g}, Options(1), out);
  EXPECT_NE(out.str().find("free daytime hours a day (06:00 to 20:00, no scene started by the clock): 12.0 on "
                           "average, fewest 11, 2 of 2 days with two or more\n"),
            std::string::npos)
      << out.str();
}

// Resting through the nights is the R key's rest: only a story whose clock has speeds
// offers it, it covers night minutes only, and the same game then ends on the same
// day in less real time.
TEST_F(PaceTown, RestingThroughTheNightsOnlyWhereTheStoryOffersIt) {
  struct Case {
    const char* name;
    std::vector<std::string> settings;
    bool rests;
  } cases[] = {
      {"no clock speeds: the nights are watched", {}, false},
      {"clock speeds: the careful player rests", {"speed=on"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.Write(kStorySettingsFile, c.settings);
    PaceOptions watched = Options(1), rested = Options(1);
    rested.RestNights = true;
    const PaceGame w = MeasurePace(watched).at(0), r = MeasurePace(rested).at(0);
    EXPECT_EQ(r.Stuck, "");
    EXPECT_TRUE(r.Ended);
    EXPECT_EQ(r.EndingDay, w.EndingDay);
    EXPECT_EQ(w.RestedMinutes, 0);
    if (c.rests) {
      // Day 1 from 00:00 to 06:00, its night, and day 2 from 20:00 to the minute the
      // ending comes (00:01 of day 3).
      EXPECT_GT(r.RestedMinutes, 10 * 60);
      EXPECT_LE(r.RestedMinutes, 20 * 60 + 1);
      EXPECT_LT(r.RealMinutesToEnding, w.RealMinutesToEnding - r.RestedMinutes * 0.24 / 60);
    } else {
      EXPECT_EQ(r.RestedMinutes, 0);
      EXPECT_DOUBLE_EQ(r.RealMinutesToEnding, w.RealMinutesToEnding);
    }
  }
}

// A place with no way back holds the careful player: the run stops that game, says
// where, and the program's status says it failed.
TEST_F(PaceTown, AGameHeldUpIsReportedNotCounted) {
  dir.Write("txts/Tavern.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Pray")}));
  const std::vector<PaceGame> games = MeasurePace(Options(1));
  ASSERT_EQ(games.size(), 1u);
  EXPECT_FALSE(games[0].Ended);
  EXPECT_NE(games[0].Stuck.find("the clock stood still on day 1 at "), std::string::npos) << games[0].Stuck;
  EXPECT_NE(games[0].Stuck.find("on the menu Tavern"), std::string::npos) << games[0].Stuck;
  EXPECT_LT(games[0].TownMinutes, 1440);

  std::ostringstream out;
  const std::string folder = dir.Path();
  const char* argv[] = {"vellmoor-playtest", folder.c_str(), "--pace", "--games", "1"};
  EXPECT_EQ(RunPlaytest(5, argv, out), 1);
  EXPECT_NE(out.str().find("  game 1 stopped: the clock stood still"), std::string::npos) << out.str();
}

}  // namespace
