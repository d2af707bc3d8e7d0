// Where the game plays from and where it writes: a source tree, a story folder given on
// the command line and an installed copy, each found the way a player starts the game.
#include "Fixture.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/UserFolders.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// In a fresh folder: a prefix with the program's folder bin/ and the installed data
// share/vellmoor, a working folder "work" and a story folder "story".
struct Layout {
  Layout(bool workHoldsGame, bool installedHoldsGame) {
    for (const char* folder : {"work", "story", "prefix/bin", "prefix/share/vellmoor"})
      fs::create_directories(root.Path() + "/" + folder);
    if (workHoldsGame) root.Write("work/txts/MainMenu.txt", {});
    if (installedHoldsGame) root.Write("prefix/share/vellmoor/txts/MainMenu.txt", {});
  }
  std::string At(const std::string& relative) const {
    return fs::canonical(root.Path() + "/" + relative).string();
  }
  DataFolder Find(const std::string& chosen, const std::string& working) const {
    return FindDataFolder(chosen, At(working), At("prefix/bin"));
  }
  TempDir root;
};

struct Search {
  const char* what;
  bool workHoldsGame, installedHoldsGame;
  const char* chosen;   // --data, relative to the working folder; "" when not given
  const char* working;  // where the game was started
  const char* found;
  bool installed;
};

TEST(DataFolder, IsChosenFromTheCommandLineTheWorkingFolderThenTheInstalledCopy) {
  const Search cases[] = {
      {"a source tree", true, true, "", "work", "work", false},
      {"the installed copy", false, true, "", "work", "prefix/share/vellmoor", true},
      {"--data before a game in the working folder", true, true, "../story", "work", "story", false},
      {"--data naming the installed copy", false, true, "../prefix/share/vellmoor", "work",
       "prefix/share/vellmoor", true},
      {"started inside the installed copy", false, true, "", "prefix/share/vellmoor",
       "prefix/share/vellmoor", true},
      {"an installed folder without a game is passed over", false, false, "", "work", "work", false},
  };
  for (const Search& c : cases) {
    SCOPED_TRACE(c.what);
    Layout layout(c.workHoldsGame, c.installedHoldsGame);
    DataFolder data = layout.Find(c.chosen, c.working);
    EXPECT_EQ(data.Path, layout.At(c.found));
    EXPECT_EQ(data.Installed, c.installed);
  }
}

TEST(DataFolder, AnAbsoluteDataFolderAndAnUnknownProgramFolder) {
  Layout layout(false, true);
  DataFolder data = FindDataFolder(layout.At("story"), "/", "");
  EXPECT_EQ(data.Path, layout.At("story"));
  EXPECT_TRUE(data.Writable);
  // Without the program's folder there is no installed copy to find.
  EXPECT_EQ(FindDataFolder("", layout.At("work"), "").Path, layout.At("work"));
  EXPECT_EQ(InstalledDataFolder(""), "");
  EXPECT_EQ(InstalledDataFolder("/opt/vm/bin"), "/opt/vm/share/vellmoor");
}

TEST(DataFolder, AMissingDataFolderIsNamedInTheError) {
  Layout layout(true, true);
  layout.root.Write("work/a-file", {});
  for (const char* chosen : {"../nowhere", "a-file"}) {
    try {
      layout.Find(chosen, "work");
      ADD_FAILURE() << chosen << " was taken as a data folder";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find(chosen), std::string::npos) << e.what();
    }
  }
}

// Restores an environment variable when the test ends.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvVar() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
  const char* name_;
  std::string old_;
};

struct SavesCase {
  const char* what;
  bool installed, writable;
  const char* home;  // HOME; XDG_DATA_HOME is unset
  const char* saves;
};

TEST(DataFolder, SavesStayBesideOwnDataAndGoHomeForAnInstalledCopy) {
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
    EnvVar home("HOME", c.home);
    EXPECT_EQ(SavesFolder({"/games/vellmoor/data", c.installed, c.writable}), c.saves);
  }
  EnvVar home("HOME", "/home/reeve"), data("XDG_DATA_HOME", "/xdg/data");
  EXPECT_EQ(SavesFolder({"/usr/share/vellmoor", true, false}), "/xdg/data/vellmoor/saves");
}

}  // namespace
