// The player's own files (the slots, the quicksave, the text seen, the settings) that
// are links to a file elsewhere, as `ln -s /etc/passwd saves/Quicksave.txt` makes
// them: each is refused unread, and no message shows a line of the file it leads to.
#include "Fixture.h"
#include "TownFixture.h"
#include "state/SeenBlocks.h"
#include "game/SlotFile.h"
#include "music/SoundSettings.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const char* const kSecret = "root:x:0:0";

class OwnFileLinks : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    outside.Write("passwd", {"root:x:0:0:root:/root:/bin/bash", "%%", "1", "1"});
    f.FormCreate();
  }
  // Makes `relative` in the data folder (or, starting "home/", in the player's own
  // folder beside it) a link to the file outside; false where the system lets no test
  // make a link (Windows without the right to).
  std::string At(const std::string& relative) const {
    return relative.rfind("home/", 0) == 0 ? home.Path() + relative.substr(4) : dir.Path() + "/" + relative;
  }
  bool LinkOut(const std::string& relative) {
    const fs::path link = PathFromUtf8(At(relative));
    fs::create_directories(link.parent_path());
    std::error_code ec;
    fs::create_symlink(PathFromUtf8(outside.Path() + "/passwd"), link, ec);
    return !ec;
  }
  TempDir dir, home, outside;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(OwnFileLinks, SlotsAndTheQuicksaveThatLinkOutAreRefusedUnquoted) {
  for (const char* name : {"SaveSlot2.txt", "Quicksave.txt", "Autosave.txt"}) {
    SCOPED_TRACE(name);
    if (!LinkOut(std::string("saves/") + name)) GTEST_SKIP() << "no links can be made here";
    f.GameState = StateSubMenu;
    std::string said;
    try {
      ReadSlotFile(f, SavesPath(f, name));
    } catch (const GameError& e) {
      said = e.what();
    }
    EXPECT_NE(said.find(std::string(name) + ": links outside its folder"), std::string::npos) << said;
    EXPECT_EQ(said.find(kSecret), std::string::npos) << said;
    EXPECT_EQ(f.GameState, StateSubMenu) << "nothing changed";
  }
}

TEST_F(OwnFileLinks, ALinkToAnotherSlotOfTheFolderIsTaken) {
  dir.Write("saves/SaveSlot1.txt", {"GameMenu", "%%", "3000", "3", "7", "-1", "0", "12", "6", "10", "20", "70", "50",
                                    "30", "50", "40", "2", "9"});
  std::error_code ec;
  fs::create_symlink("SaveSlot1.txt", PathFromUtf8(dir.Path() + "/saves/SaveSlot3.txt"), ec);
  if (ec) GTEST_SKIP() << "no links can be made here";
  f.LoadGame(3);
  EXPECT_EQ(f.GameTime, 3000);
}

TEST_F(OwnFileLinks, TheSeenRecordsAndTheSettingsThatLinkOutAreSaidWithoutTheirLines) {
  if (!LinkOut("home/seen/Walk.txt") || !LinkOut("home/settings")) GTEST_SKIP() << "no links can be made here";
  ::testing::internal::CaptureStderr();
  SeenBlocks seen;
  seen.Open(At("home/seen/Walk.txt"));
  f.SettingsFile = At("home/settings");
  RestoreSoundSettings(f);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("Walk.txt: links outside its folder"), std::string::npos) << said;
  EXPECT_NE(said.find("settings: links outside its folder"), std::string::npos) << said;
  EXPECT_EQ(said.find(kSecret), std::string::npos) << said;
  EXPECT_EQ(f.Volume, 50) << "the start values stand";

  // The next change is written to a plain file in place of the link; the file it led
  // to is left as it was.
  f.VolumeChange(10);
  EXPECT_FALSE(fs::is_symlink(PathFromUtf8(f.SettingsFile)));
  EXPECT_EQ(ReadSoundSettings(f.SettingsFile)->Volume, 60);
  EXPECT_EQ(SplitLines(outside.Read("passwd")).front(), "root:x:0:0:root:/root:/bin/bash");
}

}  // namespace
