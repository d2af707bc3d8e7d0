// Where the game plays from: a source tree, a story folder given on the command line
// and an installed copy, each found the way a player starts the game.
#include "Fixture.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"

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

}  // namespace
