// The sound switch and the volume remembered between runs: the settings file's round
// trip, a broken or missing file meaning the start values, and the clicks that write it.
#include "Fixture.h"
#include "music/SoundSettings.h"
#include "platform/GameError.h"

#include <filesystem>

namespace {

TEST(SoundSettingsFile, WhatIsWrittenIsReadBack) {
  for (SoundSettings s : {SoundSettings{true, 50}, SoundSettings{false, 0}, SoundSettings{true, 100}}) {
    TempDir dir;
    const std::string path = dir.Path() + "/config/vellmoor/settings";  // folders made as needed
    WriteSoundSettings(path, s);
    std::optional<SoundSettings> read = ReadSoundSettings(path);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, s) << dir.Read("config/vellmoor/settings");
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "the temporary file is renamed over the file";
  }
}

TEST(SoundSettingsFile, AMissingFileIsNoSettingsAndAHandWrittenOneIsRead) {
  TempDir dir;
  EXPECT_FALSE(ReadSoundSettings(dir.Path() + "/settings").has_value());
  dir.WriteRaw("settings", "volume=30\n\nsound=off");  // any order, a blank line, no final break
  EXPECT_EQ(ReadSoundSettings(dir.Path() + "/settings"), (SoundSettings{false, 30}));
  dir.WriteRaw("settings", "volume=70\n");  // what is not said keeps its start value
  EXPECT_EQ(ReadSoundSettings(dir.Path() + "/settings"), (SoundSettings{true, 70}));
}

TEST(SoundSettingsFile, ABrokenLineIsNamedWithItsFileAndLine) {
  struct Case {
    std::string text, message;
  } cases[] = {
      {"sound=on\nvolume=101\n", ":2: expected a volume from 0 to 100: \"volume=101\""},
      {"volume=-1\n", ":1: expected a volume from 0 to 100"},
      {"volume=loud\n", ":1: expected a volume from 0 to 100"},
      {"sound=maybe\n", ":1: expected sound=on or sound=off: \"sound=maybe\""},
      {"volume=40\nmusic on\n", ":2: expected sound=on|off or volume=0..100: \"music on\""},
      {"Sound=on\n", ":1: expected sound=on|off"},
      // 98 KB of blank lines: the limit is said as it is, not rounded up to "1 MB".
      {std::string(98 * 1024, '\n'), ": is too large for a settings file (98 KB; at most 64 KB)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.WriteRaw("settings", c.text);
    try {
      ReadSoundSettings(dir.Path() + "/settings");
      ADD_FAILURE() << c.text << " was taken";
    } catch (const GameError& e) {
      EXPECT_EQ(std::string(e.what()).find(dir.Path() + "/settings" + c.message), 0u) << e.what();
    }
  }
}

class RememberedSound : public ::testing::Test {
protected:
  void SetUp() override {
    WriteMinimalMenus(dir);
    f.SettingsFile = dir.Path() + "/config/settings";
    f.FormCreate();
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(RememberedSound, TheSwitchAndTheVolumeAreWrittenWhenChangedAndTakenAtStart) {
  EXPECT_FALSE(dir.Exists("config/settings")) << "nothing is written before the player changes something";
  f.TurnSound();
  f.VolumeChange(-10);
  f.VolumeChange(-10);
  EXPECT_EQ(ReadSoundSettings(f.SettingsFile), (SoundSettings{false, 30}));

  HeadlessGame next{dir.Path()};  // the next run
  next.form.SettingsFile = f.SettingsFile;
  next.form.FormCreate();
  RestoreSoundSettings(next.form);
  EXPECT_FALSE(next.form.SoundMode);
  EXPECT_EQ(next.form.Volume, 30);
}

TEST_F(RememberedSound, ABrokenFileLeavesTheStartValuesAndIsNamedOnce) {
  dir.WriteRaw("config/settings", "sound=off\nvolume=loud\n");
  ::testing::internal::CaptureStderr();
  RestoreSoundSettings(f);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(f.SoundMode);
  EXPECT_EQ(f.Volume, 50);
  EXPECT_NE(said.find(f.SettingsFile + ":2: expected a volume"), std::string::npos) << said;
  EXPECT_TRUE(game.dialogs.Errors.empty()) << "never a box at start";
}

TEST_F(RememberedSound, AFileThatCannotBeWrittenIsSaidOnceAndTheGameGoesOn) {
  dir.WriteRaw("config", "a file where the folder should be");
  ::testing::internal::CaptureStderr();
  f.VolumeChange(10);
  f.VolumeChange(10);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(f.Volume, 70);
  size_t first = said.find("not remembered");
  ASSERT_NE(first, std::string::npos) << said;
  EXPECT_EQ(said.find("not remembered", first + 1), std::string::npos) << said;
}

TEST_F(RememberedSound, WithoutASettingsFileNothingIsWritten) {
  f.SettingsFile.clear();
  f.TurnSound();
  EXPECT_FALSE(dir.Exists("config"));
}

}  // namespace
