// The sound switch and the volume remembered between runs: the settings file's round
// trip, a broken or missing file meaning the start values, and the clicks that write it.
#include "Fixture.h"
#include "music/SoundSettings.h"
#include "platform/GameError.h"

#include <filesystem>

namespace {

TEST(SoundSettingsFile, WhatIsWrittenIsReadBack) {
  for (SoundSettings s : {SoundSettings{true, 50}, SoundSettings{false, 0}, SoundSettings{true, 100},
                          SoundSettings{true, 40, 2, true}, SoundSettings{false, 60, 0, false}}) {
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
      {"volume=40\nmusic on\n",
       ":2: expected sound=on|off, volume=0..100, text=small|normal|large or face=story|plain: \"music on\""},
      {"text=huge\n", ":1: expected text=small, text=normal or text=large: \"text=huge\""},
      {"face=comic\n", ":1: expected face=story or face=plain: \"face=comic\""},
      {"Sound=on\n", ":1: expected sound=on|off"},
      // 98 KB of blank lines: the limit is said as it is, not rounded up to "1 MB".
      {std::string(98 * 1024, '\n'), ": is too large for a settings file (98 KB; at most 64 KB)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    dir.WriteRaw("settings", c.text);
    std::string said;
    try {
      std::optional<SettingsFile> file = ReadSettingsFile(dir.Path() + "/settings");
      ASSERT_TRUE(file.has_value());
      ASSERT_EQ(file->Problems.size(), 1u) << c.text;
      said = file->Problems[0];
    } catch (const GameError& e) {
      said = e.what();
    }
    EXPECT_EQ(said.find(dir.Path() + "/settings" + c.message), 0u) << said;
  }
}

// A line the game cannot take costs that line only: the good lines before and after it
// stand, and the line stays in the file when the settings are written again.
TEST(SoundSettingsFile, ABadLineLeavesTheGoodOnesAndStaysInTheFile) {
  struct Case {
    std::string text;
    SoundSettings read;
    SoundSettings written;
    std::vector<std::string> after;  // the file once `written` is written over it
  } cases[] = {
      {"sound=off\nvolume=20\ntext=large\nbogus\n", {false, 20, 2, false}, {false, 30, 2, false},
       {"sound=off", "volume=30", "text=large", "bogus"}},
      {"volume=loud\nface=plain\n", {true, 50, 1, true}, {true, 40, 1, true}, {"sound=on", "volume=40", "face=plain"}},
      {"# my settings\nspeed=2\nsound=off\n", {false, 50, 1, false}, {false, 50, 1, false},
       {"sound=off", "volume=50", "# my settings", "speed=2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    const std::string path = dir.Path() + "/settings";
    dir.WriteRaw("settings", c.text);
    EXPECT_EQ(ReadSoundSettings(path), c.read);
    WriteSoundSettings(path, c.written);
    EXPECT_EQ(SplitLines(dir.Read("settings")), c.after);
    EXPECT_EQ(ReadSoundSettings(path), c.written);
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

TEST_F(RememberedSound, AFileThatCannotBeReadLeavesTheStartValuesAndIsNamedOnce) {
  dir.WriteRaw("config/settings", "sound=off\n" + std::string(98 * 1024, '\n'));
  ::testing::internal::CaptureStderr();
  RestoreSoundSettings(f);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(f.SoundMode);
  EXPECT_EQ(f.Volume, 50);
  EXPECT_NE(said.find(f.SettingsFile + ": is too large"), std::string::npos) << said;
  EXPECT_TRUE(game.dialogs.Errors.empty()) << "never a box at start";
}

TEST_F(RememberedSound, ABadLineIsNamedOnceAndTheOtherSettingsAreTaken) {
  dir.WriteRaw("config/settings", "sound=off\nvolume=20\ntext=large\nbogus\n");
  ::testing::internal::CaptureStderr();
  RestoreSoundSettings(f);
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(f.SoundMode);
  EXPECT_EQ(f.Volume, 20);
  EXPECT_EQ(f.TextStep, 2);
  const size_t named = said.find(f.SettingsFile + ":4: ");
  ASSERT_NE(named, std::string::npos) << said;
  EXPECT_EQ(said.find(f.SettingsFile + ":4: ", named + 1), std::string::npos) << "once: " << said;
  f.VolumeChange(10);
  EXPECT_EQ(SplitLines(dir.Read("config/settings")),
            (std::vector<std::string>{"sound=off", "volume=30", "text=large", "bogus"}));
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
