// The file names Windows refuses, and the faces a release carries for systems without
// fontconfig: both decided by portable code, so they are tested on every system.
#include "Fixture.h"
#include "platform/DataFolder.h"
#include "platform/FolderLock.h"
#include "platform/FontFiles.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/StoryFolder.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {

struct NameCase {
  const char* name;
  bool reserved;
};

TEST(WindowsReservedNames, DevicesWithAnyExtensionAndTrailingDotsOrSpaces) {
  const NameCase cases[] = {
      {"CON", true},        {"con", true},         {"Con.txt", true},     {"NUL.tar.gz", true},
      {"prn", true},        {"AUX.jpg", true},     {"COM1", true},        {"com9.ogg", true},
      {"LPT1", true},       {"lpt9.txt", true},    {"CON .txt", true},    {"Portrait.", true},
      {"Portrait ", true},  {"COM0", false},       {"LPT10", false},      {"COM", false},
      {"CONSOLE", false},   {"Con_man", false},    {"Nully", false},      {"Auxiliary.jpg", false},
      {"Smith", false},     {".hidden", false},    {".", false},          {"..", false},
      {"", false},          {"Chat.Tavern", false},
  };
  for (const NameCase& c : cases) EXPECT_EQ(IsWindowsReservedName(c.name), c.reserved) << '"' << c.name << '"';
}

TEST(WindowsReservedNames, AnyComponentOfAPathCounts) {
  EXPECT_TRUE(HasWindowsReservedName("Chat/CON"));
  EXPECT_TRUE(HasWindowsReservedName("aux/Smith"));
  EXPECT_TRUE(HasWindowsReservedName("Chat\\nul.txt"));
  EXPECT_TRUE(HasWindowsReservedName("Actions/Chat./Smith"));
  EXPECT_FALSE(HasWindowsReservedName("Chat/Smith"));
  EXPECT_FALSE(HasWindowsReservedName("./Chat/../Smith"));
  EXPECT_FALSE(HasWindowsReservedName("C:/Games/Vellmoor/data"));
}

// A data file that names a device is refused on the system that has such devices, and
// never on the others (where the name is an ordinary file).
TEST(WindowsReservedNames, CheckDataNameRefusesThemWhereTheSystemDoes) {
  for (const char* name : {"CON", "Chat/nul.txt", "Smith."}) {
    if (NameReservedBySystem(name)) {
      try {
        CheckDataName(name, "dialogue");
        ADD_FAILURE() << name << " was not refused";
      } catch (const GameError& e) {
        EXPECT_NE(std::string(e.what()).find("device name"), std::string::npos) << e.what();
      }
    } else {
      EXPECT_NO_THROW(CheckDataName(name, "dialogue")) << name;
    }
  }
}

TEST(BundledFonts, FindAFaceByFamilyInTheFirstFolderThatHasIt) {
  TempDir first, second;
  second.WriteRaw("Hamlet-Tertia18.otf", "not really a font");
  second.WriteRaw("DejaVuSerif.ttf", "not really a font");
  first.WriteRaw("DejaVuSerif.ttf", "not really a font");
  const std::vector<std::string> folders = {first.Path(), second.Path()};
  EXPECT_EQ(BundledFontFile("Hamlet:style=Tertia 18", false, folders), second.Path() + "/Hamlet-Tertia18.otf");
  EXPECT_EQ(BundledFontFile("hamlet", false, folders), second.Path() + "/Hamlet-Tertia18.otf");
  EXPECT_EQ(BundledFontFile("DejaVu Serif", false, folders), first.Path() + "/DejaVuSerif.ttf");
  // A face the release does not carry: nothing, or with `any` the readable serif.
  EXPECT_EQ(BundledFontFile("Blackadder ITC", false, folders), "");
  EXPECT_EQ(BundledFontFile("Blackadder ITC", true, folders), first.Path() + "/DejaVuSerif.ttf");
  EXPECT_EQ(BundledFontFile("DejaVu Sans", false, folders), "");
  EXPECT_EQ(BundledFontFile("Blackadder ITC", true, {}), "");
}

// A folder whose name is not ASCII (a player's name, a story's title) is read and
// written like any other: on Windows the game's UTF-8 must become UTF-16 at every call.
TEST(SystemFiles, AFolderNamedInAnyLanguage) {
  TempDir d;
  const std::string folder = d.Path() + "/Vellm\xC3\xB6\x6F\x72 \xE2\x80\x94 saves";
  const std::string slot = folder + "/SaveSlot1.txt";
  ASSERT_TRUE(MakeFolders(folder));
  WriteLinesAtomically(slot, {"GameMenu", "%%"});
  EXPECT_EQ(ReadLines(slot), (std::vector<std::string>{"GameMenu", "%%"}));
  WriteLinesAtomically(slot, {"again"});
  EXPECT_EQ(ReadLines(slot), std::vector<std::string>{"again"});
  EXPECT_NE(FileModifiedTime(slot), 0);
  EXPECT_TRUE(CanWriteIn(folder));

  const std::string story = d.Path() + "/\xE5\x9F\x8E\xE9\x8E\xAE \xC3\xA9t\xC3\xA9";
  ASSERT_TRUE(MakeFolders(story + "/txts"));
  WriteLinesAtomically(story + "/txts/MainMenu.txt", {"0"});
  DataFolder data = FindDataFolder("", story, "");
  EXPECT_EQ(Utf8FromPath(PathFromUtf8(data.Path).filename()), "\xE5\x9F\x8E\xE9\x8E\xAE \xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(data.Writable);
  EXPECT_FALSE(data.Installed);
}

// A save's temporary file is made only under a name no file has: a file left there
// (by a crashed game, or another game's save in progress) is never written into.
TEST(SystemFiles, ANewFileIsNeverOneThatExists) {
  TempDir d;
  const std::string path = d.Path() + "/Autosave.txt.\xC3\xB8-1.tmp";
  std::FILE* f = CreateNewFile(path);
  ASSERT_NE(f, nullptr);
  std::fputs("first", f);
  ASSERT_EQ(std::fclose(f), 0);
  errno = 0;
  EXPECT_EQ(CreateNewFile(path), nullptr);
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(ReadFileBytes(path, kListLimit), "first");
  EXPECT_EQ(CreateNewFile(d.Path() + "/no such folder/x.tmp"), nullptr);
}

// The story-folder check compares where an opened file really is with where the story
// folder really is: both must be spelt alike, or every file of a story would count as
// outside it (or none would).
TEST(SystemFiles, AnOpenedFileIsWhereItsNameLeads) {
  TempDir d;
  const std::string story = d.Path() + "/\xC3\x89t\xC3\xA9 \xE5\x9F\x8E";
  ASSERT_TRUE(MakeFolders(story + "/dial"));
  const std::string file = story + "/dial/Start.txt";
  WriteLinesAtomically(file, {"Hello"});
  const std::string real = RealPath(file);
  ASSERT_FALSE(real.empty());
  EXPECT_EQ(RealPath(story + "/dial/Missing.txt"), "");
  const int fd = OpenForReading(file);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(OpenedFilePath(fd), real);
  ::close(fd);
  EXPECT_TRUE(LiesIn(real, RealPath(story)));

  SetStoryFolder(story);
  EXPECT_FALSE(LinksOutsideStory(file));
  EXPECT_EQ(ReadLines(file), std::vector<std::string>{"Hello"});  // not refused as outside
  ClearStoryFolder();
}

// Two games on one saves folder: the second finds it held for as long as the first runs.
TEST(FolderLock, ASecondGameFindsTheFolderHeldUntilTheFirstLetsGo) {
  TempDir d;
  const std::string folder = d.Path() + "/saves \xC3\xB8";
  FolderLock missing;
  EXPECT_EQ(missing.Take(folder), FolderLock::State::NotTaken);  // never makes the folder
  ASSERT_TRUE(MakeFolders(folder));
  FolderLock other;
  {
    FolderLock first;
    EXPECT_EQ(first.Take(folder), FolderLock::State::Held);
    EXPECT_EQ(first.Take(folder), FolderLock::State::Held);
    EXPECT_EQ(other.Take(folder), FolderLock::State::HeldByAnother);
  }
  EXPECT_EQ(other.Take(folder), FolderLock::State::Held);
}

}  // namespace
