// The Fen Road, the story that comes with the game beside its own: the checker finds
// nothing in it at its strictest, every game reaches its ending and starts every scene
// on the way, a careful player takes a quarter of an hour to twenty-five minutes to
// the ending, and the story file the build publishes from it plays in the game as the
// folder does. It is also the end-to-end fixture of publishing, so it stays small.
#include "ContentChecker.h"
#include "Fixture.h"
#include "Pace.h"
#include "Playtest.h"
#include "ShippedGame.h"
#include "game/StorySettings.h"
#include "platform/StoryArchive.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const std::string kFenRoad = std::string(VELLMOOR_SOURCE_DIR) + "/stories/fen-road";
// What the build publishes from it (stories/CMakeLists.txt), and installs.
const std::string kFenRoadFile = std::string(VELLMOOR_BUILD_DIR) + "/stories/The-Fen-Road-1.0.vellmoor";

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

class FenRoadFile : public ::testing::Test {
protected:
  void TearDown() override {
    ClearStoryFolder();
    CloseStoryArchive();
  }
};

// The published file holds the folder's story and nothing else, tells who the story
// is, and a new game from it plays through its openings to the town without an error.
TEST_F(FenRoadFile, HoldsTheFolderAndPlaysFromTheMenuToTheTown) {
  ASSERT_TRUE(fs::exists(kFenRoadFile)) << "the build publishes the story (target vellmoor_stories)";
  EXPECT_LT(fs::file_size(kFenRoadFile), 3u << 20) << "a small fixture for the publishing tests";
  std::vector<std::string> folderFiles = StoryFilesUnder(kFenRoad);
  folderFiles.erase(std::remove_if(folderFiles.begin(), folderFiles.end(),
                                   [](const std::string& f) { return f.rfind("saves/", 0) == 0; }),
                    folderFiles.end());
  SetStoryFolder(kFenRoadFile);
  EXPECT_EQ(StoryFilesUnder(kFenRoadFile), folderFiles);

  HeadlessGame game(kFenRoadFile);
  TForm1& f = game.form;
  f.FormCreate();
  ASSERT_TRUE(game.dialogs.Errors.empty()) << game.dialogs.Errors.front();
  const StorySettings& story = f.Story;
  EXPECT_EQ(story.Title, "The Fen Road");
  EXPECT_EQ(story.Id, "fen-road");
  EXPECT_EQ(story.Version, "1.0");
  ASSERT_EQ(f.CurrentMenu, "MainMenu");
  ASSERT_TRUE(ClickTarget(f, "NewGame"));
  ASSERT_TRUE(PlayDialogue(f));
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_TRUE(game.dialogs.Errors.empty()) << game.dialogs.Errors.front();
}

}  // namespace
