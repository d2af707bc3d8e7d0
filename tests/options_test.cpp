// The command line: switches, values, and the mistakes that must stop the game with a
// clear message instead of starting it.
#include "app/Options.h"
#include "Fixture.h"
#include "platform/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Passes argument lists to ParseOptions and checks the options it returns or the text of the
// OptionError it throws. The later tests check where settings and saves go, which depends on HOME,
// the XDG variables and two facts about the data folder: whether it is installed and whether it
// can be written. Those variables belong to the whole process, so EnvVar changes them for one
// scope and then puts them back.
struct BadCommandLine {
  std::vector<std::string> args;
  const char* messagePart;
};

TEST(Options, SwitchesAreReadAndMistakesRefused) {
  EXPECT_FALSE(ParseOptions({}).ShowHelp);
  EXPECT_TRUE(ParseOptions({"--help"}).ShowHelp);
  EXPECT_TRUE(ParseOptions({"--version"}).ShowVersion);
  EXPECT_EQ(ParseOptions({"--data", "my story"}).DataFolder, "my story");
  EXPECT_EQ(ParseOptions({"--data=../story"}).DataFolder, "../story");
  EXPECT_EQ(ParseOptions({"Fen Road.vellmoor", "--author"}).DataFolder, "Fen Road.vellmoor");  // as a file manager opens it
  LaunchOptions windowed = ParseOptions({"--window", "1280x720"});
  EXPECT_EQ(windowed.WindowWidth, 1280);
  EXPECT_EQ(windowed.WindowHeight, 720);
  EXPECT_EQ(ParseOptions({"--window=800X600"}).WindowHeight, 600);
  EXPECT_EQ(ParseOptions({}).WindowWidth, 0);  // full screen

  const BadCommandLine cases[] = {
      {{"--helpme"}, "unknown option \"--helpme\""},
      {{"-x"}, "unknown option"},
      {{"Fen.vellmoor", "data"}, "unknown option \"data\""},  // one story at a time
      {{"--data", "a", "Fen.vellmoor"}, "unknown option \"Fen.vellmoor\""},
      {{"--help=yes"}, "--help takes no value"},
      {{"--data"}, "--data needs a value"},
      {{"--data="}, "--data needs a folder"},
      {{"--warp"}, "--warp needs a value"},
      {{"--warp", "Chat/Smith", "--attr", "11=5"}, "the attributes are 0 to 10"},
      {{"--warp", "Chat/Smith", "--attr", "7"}, "--attr takes N=VALUE"},
      {{"--warp", "Chat/Smith", "--attr", "7=lots"}, "--attr's value must be a whole number"},
      {{"--warp", "Chat/Smith", "--time", "-5"}, "--time cannot be negative"},
      // A century of play after it must still fit the 32-bit clock.
      {{"--warp", "Chat/Smith", "--time", "2147483600"}, "--time: the clock cannot run on from 2147483600"},
      {{"--warp", "Chat/Smith", "--time", "2094887648"}, "(at most 2094887647)"},
      {{"--warp", "Chat/Smith", "--load", "4"}, "--load takes a slot from 1 to 3"},
      {{"--warp", "Chat/Smith", "--set", "A*B"}, "--set takes one flag name"},
      {{"--set", "Met"}, "go with --warp DIALOGUE"},
      {{"--window"}, "--window needs a value"},
      {{"--window", "1280"}, "a size such as 1280x720"},
      {{"--window", "1280x"}, "a size such as 1280x720"},
      {{"--window", "-1280x720"}, "a size such as 1280x720"},
      {{"--window", "100x100"}, "a size such as 1280x720"},
      {{"--window", "1280x720x3"}, "a size such as 1280x720"},
  };
  for (const auto& c : cases) {
    try {
      ParseOptions(c.args);
      ADD_FAILURE() << c.args[0] << " was accepted";
    } catch (const OptionError& e) {
      EXPECT_NE(e.Message.find(c.messagePart), std::string::npos) << e.Message;
    }
  }
}

TEST(Options, AWarpCollectsItsStateAndImpliesAuthorMode) {
  EXPECT_FALSE(ParseOptions({}).Author);
  EXPECT_TRUE(ParseOptions({"--author"}).Author);
  // --set may come before the --warp it needs, and repeated --set and --attr add up in the order
  // given. --attr=0=-3 is cut at its first equals sign, which leaves 0=-3: attribute 0, value -3.
  LaunchOptions o = ParseOptions({"--set", "Met", "--warp=Chat/Smith", "--attr", "7=60", "--set",
                                  "Bell", "--time", "1500", "--load", "2", "--attr=0=-3"});
  EXPECT_TRUE(o.Author);
  EXPECT_EQ(o.Warp.Dialogue, "Chat/Smith");
  EXPECT_EQ(o.Warp.Flags, (std::vector<std::string>{"Met", "Bell"}));
  EXPECT_EQ(o.Warp.Attributes, (std::vector<std::pair<int, int32_t>>{{7, 60}, {0, -3}}));
  EXPECT_EQ(o.Warp.Minutes, 1500);
  EXPECT_EQ(o.Warp.Slot, 2);
}

TEST(Options, HelpListsEverySwitch) {
  std::string help = HelpText();
  for (const char* name :
       {"--help", "--version", "--data", "--author", "--warp", "--set", "--attr", "--time", "--load", "--window"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
  EXPECT_EQ(VersionText().rfind("vellmoor ", 0), 0u);
}

// Restores an environment variable when the test ends.
class EnvVar {
public:
  // A null value removes the variable for the scope. The old value is copied before the change,
  // because setenv may invalidate the pointer that getenv returned.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty old_ stands for a variable that was not set, so it is removed again.
  ~EnvVar() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
  // Only the pointer is kept, so the name must outlive the object; the callers pass literals.
  const char* name_;
  std::string old_;
};

TEST(UserFolders, FollowXdgThenHome) {
  EnvVar home("HOME", "/home/reeve");
  {
    EnvVar config("XDG_CONFIG_HOME", nullptr), data("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(UserConfigFolder(), "/home/reeve/.config/vellmoor");
    EXPECT_EQ(UserDataFolder(), "/home/reeve/.local/share/vellmoor");
  }
  {
    EnvVar config("XDG_CONFIG_HOME", "/cfg"), data("XDG_DATA_HOME", "/dat");
    EXPECT_EQ(UserConfigFolder(), "/cfg/vellmoor");
    EXPECT_EQ(UserDataFolder(), "/dat/vellmoor");
  }
  {
    // A relative XDG path is to be ignored, as the base directory rules say.
    EnvVar config("XDG_CONFIG_HOME", "relative"), data("XDG_DATA_HOME", "");
    EXPECT_EQ(UserConfigFolder(), "/home/reeve/.config/vellmoor");
    // An empty XDG_DATA_HOME counts as unset and falls back to HOME; the notice below speaks only
    // of the relative value.
    EXPECT_EQ(UserDataFolder(), "/home/reeve/.local/share/vellmoor");
    EXPECT_EQ(IgnoredHomeNotice({"/games/story", false, true}),
              "ignoring XDG_CONFIG_HOME=\"relative\" (not an absolute path): settings are kept in "
              "/home/reeve/.config/vellmoor/settings; saves go to /games/story/saves");
  }
  EXPECT_EQ(IgnoredHomeNotice({"/games/story", false, true}), "");
}

TEST(UserFolders, AStoryFilesSavesGoToThePlayersFolderForItsId) {
  EnvVar home("HOME", "/home/reeve"), data("XDG_DATA_HOME", "");
  DataFolder story{"/downloads/Fen.vellmoor", false, false, true, "fen-road.1"};
  EXPECT_EQ(SavesFolder(story), "/home/reeve/.local/share/vellmoor/stories/fen-road.1");
  story.StoryId.clear();  // a story file without an id is known by its file name
  story.Path = "/downloads/The Fen Road (2).vellmoor";
  EXPECT_EQ(SavesFolder(story), "/home/reeve/.local/share/vellmoor/stories/The-Fen-Road--2-");
  EnvVar noHome("HOME", "");
  EXPECT_EQ(SavesFolder(story), "");  // nowhere to keep them: a save then fails and says so
}

// The game works in its data folder: a relative home would put the player's settings
// inside the story (data/relhome/.config/...).
TEST(UserFolders, ARelativeHomeIsNoHome) {
  EnvVar home("HOME", "relhome"), config("XDG_CONFIG_HOME", nullptr), data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(UserConfigFolder(), "");
  EXPECT_EQ(UserDataFolder(), "");
  EXPECT_EQ(UserSettingsFile(), "");
  // With no usable home the saves go into the data folder, even though it is marked as not
  // writable.
  EXPECT_EQ(IgnoredHomeNotice({"/usr/share/vellmoor", true, false}),
            "ignoring HOME=\"relhome\" (not an absolute path): settings are not kept between runs; saves go "
            "to /usr/share/vellmoor/saves");
}

// A web page carries the game's arguments across its reload; only those the game
// makes when it starts itself again may come back, so words put in the page's storage
// by anyone else cannot make it open another file.
TEST(UserFolders, OnlyTheGamesOwnArgumentsStartItAgain) {
  const std::string lib = "/home/web_user/.local/share/vellmoor/stories";
  struct Case {
    const char* what;
    std::vector<std::string> args;
    bool accepted;
  };
  const Case cases[] = {
      {"back to the Stories screen", {}, true},
      {"a story of the library", {"--data", lib + "/fen-road.vellmoor"}, true},
      {"an id with dots and digits", {"--data", lib + "/Fen-Road.1.0.vellmoor"}, true},
      {"with the window's size", {"--data", lib + "/fen-road.vellmoor", "--window", "1280x720"}, true},
      {"the window's size alone", {"--window", "1280x720"}, true},
      {"a story file elsewhere", {"--data", "/dropped/fen-road.vellmoor"}, false},
      {"a folder of the library", {"--data", lib + "/fen-road"}, false},
      {"a story in a folder of the library", {"--data", lib + "/fen-road/x.vellmoor"}, false},
      {"out of the library by ..", {"--data", lib + "/../saves.vellmoor"}, false},
      {"a name the game would not make", {"--data", lib + "/fen road.vellmoor"}, false},
      {"the extension alone", {"--data", lib + "/.vellmoor"}, false},
      {"a library beside it that starts the same", {"--data", lib + "2/fen-road.vellmoor"}, false},
      {"a relative path", {"--data", "stories/fen-road.vellmoor"}, false},
      {"--data without its file", {"--data"}, false},
      {"a warp", {"--data", lib + "/fen-road.vellmoor", "--warp", "NewGame"}, false},
      {"author mode", {"--author"}, false},
      {"a window size that is no size", {"--window", "big"}, false},
      {"a window before the story", {"--window", "1280x720", "--data", lib + "/fen-road.vellmoor"}, false},
      {"two stories", {"--data", lib + "/a.vellmoor", "--data", lib + "/b.vellmoor"}, false},
  };
  for (const Case& c : cases) {
    const std::optional<std::vector<std::string>> got = ArgumentsToStartAgain(c.args, lib);
    EXPECT_EQ(got.has_value(), c.accepted) << c.what;
    if (got) {
      EXPECT_EQ(*got, c.args) << c.what;
    }
  }
  // Without a home there is no library, and no story file is taken.
  EXPECT_FALSE(ArgumentsToStartAgain({"--data", "/fen-road.vellmoor"}, ""));
  EXPECT_TRUE(ArgumentsToStartAgain({}, ""));
}

struct SavesCase {
  const char* what;
  // Passed on after the folder in this order. An installed copy or a folder that cannot be written
  // sends the saves home, provided there is a home.
  bool installed, writable;
  const char* home;  // HOME; XDG_DATA_HOME is unset
  const char* saves;
};

TEST(UserFolders, SavesStayBesideOwnDataAndGoHomeForAnInstalledCopy) {
  const SavesCase cases[] = {
      {"a source tree", false, true, "/home/reeve", "/games/vellmoor/data/saves"},
      {"an installed copy, even where it could be written", true, true, "/home/reeve",
       "/home/reeve/.local/share/vellmoor/saves"},
      {"a read-only story folder", false, false, "/home/reeve", "/home/reeve/.local/share/vellmoor/saves"},
      {"no home at all: the data folder, whose save then reports the failure", true, false, nullptr,
       "/games/vellmoor/data/saves"},
  };
  EnvVar xdg("XDG_DATA_HOME", nullptr);
  for (const SavesCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew on each pass, so one row's HOME is undone before the next is set; a null home
    // unsets it.
    EnvVar home("HOME", c.home);
    EXPECT_EQ(SavesFolder({"/games/vellmoor/data", c.installed, c.writable}), c.saves);
  }
  // This sits on top of xdg above: data is destroyed first and unsets the variable, then xdg
  // restores what was there before the test.
  EnvVar home("HOME", "/home/reeve"), data("XDG_DATA_HOME", "/xdg/data");
  EXPECT_EQ(SavesFolder({"/usr/share/vellmoor", true, false}), "/xdg/data/vellmoor/saves");
}

// A "saves" folder of the player's data folder that cannot be written (a folder guard
// on the Desktop) is passed over for the user's own, and said once; a folder that is
// not there yet is the data folder's to make.
bool NothingWritable(const std::string&) { return false; }

TEST(UserFolders, AReadOnlySavesFolderInAWritableDataFolderGivesWayToTheUsersFolder) {
  TempDir data;
  EnvVar xdg("XDG_DATA_HOME", nullptr), home("HOME", "/home/reeve");
  const DataFolder own{data.Path(), false, true};
  EXPECT_EQ(ChooseSavesFolder(own, NothingWritable).Folder, data.Path() + "/saves") << "no saves folder yet";
  std::filesystem::create_directories(data.Path() + "/saves");
  const SavesPlace barred = ChooseSavesFolder(own, NothingWritable);
  EXPECT_EQ(barred.Folder, "/home/reeve/.local/share/vellmoor/saves");
  EXPECT_EQ(SavesPlaceNotice(barred), "the folder " + data.Path() +
                                          "/saves cannot be written: saves go to /home/reeve/.local/share/vellmoor/saves");
  const SavesPlace writable = ChooseSavesFolder(own, [](const std::string&) { return true; });
  EXPECT_EQ(writable.Folder, data.Path() + "/saves");
  EXPECT_EQ(SavesPlaceNotice(writable), "");
  EXPECT_EQ(SavesPlaceNotice(ChooseSavesFolder({data.Path(), true, false}, NothingWritable)), "")
      << "an installed copy's saves were never beside it";
}

}  // namespace
