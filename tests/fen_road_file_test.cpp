// The Fen Road as the build publishes it (stories/CMakeLists.txt) and installs it: the
// story file holds the folder's story and nothing else, tells who the story is, and
// plays in the game. It is also the end-to-end fixture of publishing, so it stays small.
#include "Fixture.h"
#include "ShippedGame.h"
#include "platform/StoryArchive.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"

#include <algorithm>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string kFenRoad = std::string(VELLMOOR_SOURCE_DIR) + "/stories/fen-road";
const std::string kFenRoadFile = std::string(VELLMOOR_BUILD_DIR) + "/stories/The-Fen-Road-1.0.vellmoor";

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
