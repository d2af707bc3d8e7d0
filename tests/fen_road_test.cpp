// The Fen Road, the story that comes with the game beside its own: the checker finds
// nothing in it at its strictest, every game reaches its ending and starts every scene
// on the way, and a careful player takes a quarter of an hour to twenty-five minutes
// to the ending (fen_road_file_test.cpp plays the story file the build makes of it).
#include "ContentChecker.h"
#include "Fixture.h"
#include "Pace.h"
#include "Playtest.h"

#include <sstream>

namespace {

const std::string kFenRoad = std::string(VELLMOOR_SOURCE_DIR) + "/stories/fen-road";

TEST(FenRoad, PassesTheStrictCheck) {
  std::ostringstream out;
  const char* argv[] = {"vellmoor-lint", "--strict", kFenRoad.c_str()};
  EXPECT_EQ(RunLint(3, argv, out), 0) << out.str();
}

TEST(FenRoad, EveryGameStartsEveryScenePlaysToTheEndingAndMeetsNoError) {
  PlaytestOptions o;
  o.Folder = kFenRoad;
  o.Games = 6;
  o.Days = 8;
  o.Seed = 1;
  const PlaytestReport r = Playtest(o);
  EXPECT_TRUE(r.Errors.empty()) << r.Errors.begin()->first;
  EXPECT_TRUE(r.Stuck.empty()) << r.Stuck.begin()->first;
  EXPECT_EQ(r.GamesEnded, r.Games);
  EXPECT_GE(r.Dialogues.size(), 12u);
  for (const std::string& d : r.Dialogues) EXPECT_TRUE(r.DialoguesShown.count(d)) << d << " never started";
  for (const std::string& s : r.CreditedSpeakers) EXPECT_TRUE(r.SpeakersShown.count(s)) << s << " never spoke";
}

TEST(FenRoad, ACarefulPlayerReachesTheEndingInFifteenToTwentyFiveMinutes) {
  PaceOptions o;
  o.Folder = kFenRoad;
  o.Games = 3;
  o.Seed = 1;
  o.Days = 8;
  for (const PaceGame& g : MeasurePace(o)) {
    EXPECT_EQ(g.Stuck, "");
    EXPECT_TRUE(g.Ended);
    EXPECT_GE(g.RealMinutesToEnding, 15.0);
    EXPECT_LE(g.RealMinutesToEnding, 25.0);
  }
}

}  // namespace
