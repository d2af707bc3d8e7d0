// The installed game as a player meets it: installed into a prefix of its own and
// started from an unrelated folder with a fresh home, it lists its stories, shows its
// own story's main menu, starts a new game, saves into the player's data folder and
// leaves the installed data as it was.
#include "Desktop.h"
#include "MenuDriver.h"
#include "Fixture.h"
#include "menus/MenuFile.h"
#include "platform/TextFile.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Every file under a folder with a checksum of its bytes.
std::map<std::string, size_t> Checksums(const fs::path& folder) {
  std::map<std::string, size_t> sums;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    sums[fs::relative(entry.path(), folder).string()] = std::hash<std::string>{}(bytes.str());
  }
  return sums;
}

class InstalledGame : public ::testing::Test {
protected:
  void SetUp() override {
    StartPictures();
    std::string install = std::string("\"") + VELLMOOR_CMAKE + "\" --install \"" + VELLMOOR_BUILD_DIR +
                          "\" --prefix \"" + prefix.Path() + "\" > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0) << install;
    data = prefix.Path() + "/share/vellmoor";
    ASSERT_TRUE(fs::exists(data / "txts/MainMenu.txt"));
  }

  TempDir prefix, home, elsewhere;
  fs::path data;
  Desktop desk{kDriverScreenW, kDriverScreenH};
  MenuDriver menus{desk, prefix.Path() + "/share/vellmoor"};
};

TEST_F(InstalledGame, StartsFromAnyFolderSavesInTheHomeAndNeverWritesItsData) {
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  const auto installed = Checksums(data);
  const std::string saves = home.Path() + "/data/vellmoor/saves";

  desk.Launch(prefix.Path() + "/bin/vellmoor", elsewhere.Path(),
              {{"HOME", home.Path()},
               {"XDG_DATA_HOME", home.Path() + "/data"},
               {"XDG_CONFIG_HOME", home.Path() + "/config"}});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the installed game's window did not appear";
  // The story files installed beside it (share/vellmoor/stories/) make it start with
  // the Stories screen; its own story is the first.
  ASSERT_TRUE(menus.ChooseStory(0)) << "the installed game did not start with the Stories screen";
  ASSERT_TRUE(menus.WaitForMenu("MainMenu")) << "the installed game did not show its main menu";
  ASSERT_TRUE(menus.PlayToPauseMenu("Vellmoor"));
  ASSERT_TRUE(menus.SaveInSlot1());
  for (int i = 0; i < 50 && !fs::exists(saves + "/SaveSlot1.txt"); ++i) SDL_Delay(100);
  desk.StopGame();

  ASSERT_TRUE(fs::exists(saves + "/SaveSlot1.txt")) << "Save1 wrote nothing under XDG_DATA_HOME";
  EXPECT_GE(ReadLines(saves + "/SaveSlot1.txt").size(), 18u);
  EXPECT_EQ(Checksums(data), installed) << "the installed data folder was changed";
  EXPECT_TRUE(fs::is_empty(elsewhere.Path())) << "the game wrote into the folder it was started from";
}

}  // namespace
