// The file names Windows refuses, and the faces a release carries for systems without
// fontconfig: both decided by portable code, so they are tested on every system.
#include "Fixture.h"
#include "platform/DataFolder.h"
#include "platform/FontFiles.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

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
  WriteLinesAtomically(slot, {"GameMenu", "%%"});
  EXPECT_EQ(ReadLines(slot), (std::vector<std::string>{"GameMenu", "%%"}));
  WriteLinesAtomically(slot, {"again"});
  EXPECT_EQ(ReadLines(slot), std::vector<std::string>{"again"});
  EXPECT_NE(FileModifiedTime(slot), 0);
  EXPECT_TRUE(CanWriteIn(folder));

  const std::string story = d.Path() + "/\xE5\x9F\x8E\xE9\x8E\xAE \xC3\xA9t\xC3\xA9";
  WriteLinesAtomically(story + "/txts/MainMenu.txt", {"0"});
  DataFolder data = FindDataFolder("", story, "");
  EXPECT_EQ(Utf8FromPath(PathFromUtf8(data.Path).filename()), "\xE5\x9F\x8E\xE9\x8E\xAE \xC3\xA9t\xC3\xA9");
  EXPECT_TRUE(data.Writable);
  EXPECT_FALSE(data.Installed);
}

}  // namespace
