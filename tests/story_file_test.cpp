// A story file (a story folder as one zip) is read in place, as the folder it holds:
// by the game, the checker and the playtester. A story file built to harm the player
// is refused whole, with "file: what", and nothing of it is written anywhere.
#include "ContentChecker.h"
#include "HostileStory.h"
#include "Playtest.h"
#include "TownFixture.h"
#include "app/DroppedStory.h"
#include "game/SaveQuestions.h"
#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class StoryFile : public ::testing::Test {
protected:
  void SetUp() override {
    WritePackedTownStory(story);
    file = packed.Path() + "/Town.vellmoor";
    MakeZip(file, story.Path(), kWholeStory);
  }
  void TearDown() override {
    ClearStoryFolder();
    CloseStoryArchive();
  }
  TempDir story, packed;
  std::string file;
};

TEST_F(StoryFile, AnswersAsTheFolderItHolds) {
  SetStoryFolder(file);
  ASSERT_TRUE(StoryFolderIsArchive());
  EXPECT_EQ(ReadLines(file + "/dial/Chat/Smith.txt"), PackedSmithWords());
  EXPECT_TRUE(StoryFileExists(file + "/txts/MainMenu.txt"));
  EXPECT_FALSE(StoryFileExists(file + "/txts"));
  EXPECT_TRUE(StoryFolderExists(file + "/dial/Chat"));
  EXPECT_FALSE(StoryPathExists(file + "/txts/Nothing.txt"));
  const std::vector<std::string> under = StoryFilesUnder(file + "/dial");
  EXPECT_NE(std::find(under.begin(), under.end(), "Chat/Smith.txt"), under.end());
  EXPECT_EQ(StoryFilesUnder(file + "/dial"), StoryFilesUnder(story.Path() + "/dial"));
  try {
    ReadLines(file + "/txts/Nothing.txt");
    FAIL() << "a file the story file lacks was read";
  } catch (const GameError& e) {
    EXPECT_TRUE(Contains(e.what(), file + "/txts/Nothing.txt: cannot open the file")) << e.what();
  }
  // A file on disk beside the story file is no part of it.
  packed.Write("Town.vellmoor.txt", {"x"});
  EXPECT_EQ(ReadLines(packed.Path() + "/Town.vellmoor.txt"), std::vector<std::string>{"x"});
}

TEST_F(StoryFile, TheGameTheCheckerAndThePlaytesterReadItAsTheFolder) {
  {
    HeadlessGame game(file);
    TForm1& f = game.form;
    f.FormCreate();
    EXPECT_TRUE(game.dialogs.Errors.empty()) << game.dialogs.Errors.front();
    EXPECT_EQ(f.CurrentMenu, "MainMenu");
  }
  std::string folderFindings, fileFindings;
  for (const Finding& finding : ContentChecker(story.Path()).Run().Sorted()) folderFindings += FormatFinding(finding) + "\n";
  for (const Finding& finding : ContentChecker(file).Run().Sorted()) fileFindings += FormatFinding(finding) + "\n";
  EXPECT_EQ(fileFindings, folderFindings);

  PlaytestOptions options;
  options.Games = 2;
  options.Days = 2;
  options.Folder = story.Path();
  const PlaytestReport fromFolder = Playtest(options);
  options.Folder = file;
  const PlaytestReport fromFile = Playtest(options);
  EXPECT_EQ(fromFile.Dialogues, fromFolder.Dialogues);
  EXPECT_EQ(fromFile.Errors.size(), fromFolder.Errors.size());
}

// Each way a story file could harm the player, built as a small zip in the test.
struct Hostile {
  const char* What;
  const char* Python;  // writes the zip at `out`
  const char* Refusal;
};

const Hostile kHostile[] = {
    {"a zip bomb",
     "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n    whole(z)\n"
     "    for i in range(5): z.writestr('images/Blank%d.png' % i, bytes(20 << 20))",
     "(a zip bomb); refused"},
    {"a path with ..",
     "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n    z.writestr('../../Escaped.txt', 'out')",
     "holds a name with \"..\""},
    {"a path with .. inside a folder",
     "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n    z.writestr('dial/../../Escaped.txt', 'out')",
     "holds a name with \"..\""},
    {"a link",
     "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n"
     "    i = zipfile.ZipInfo('dial/Chat/Rc.txt'); i.create_system = 3\n"
     "    i.external_attr = (stat.S_IFLNK | 0o777) << 16; z.writestr(i, '/etc/passwd')",
     "holds a link or a damaged entry (dial/Chat/Rc.txt"},
    {"a link to a file of the story",
     "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n"
     "    i = zipfile.ZipInfo('dial/Chat/Alias.txt'); i.create_system = 3\n"
     "    i.external_attr = (stat.S_IFLNK | 0o777) << 16; z.writestr(i, 'Smith.txt')",
     "holds a link or a damaged entry (dial/Chat/Alias.txt"},
    // Its sizes say 2 GB; the bytes stored are one line (a writer that lies).
    {"a 2 GB entry",
     "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n    z.writestr('images/Huge.png', 'small')\n"
     "data = bytearray(open(out, 'rb').read())\n"
     "local = data.find(b'images/Huge.png') - 30\n"
     "data[local + 22:local + 26] = (2 << 30).to_bytes(4, 'little')\n"
     "central = data.rfind(b'images/Huge.png') - 46\n"
     "data[central + 24:central + 28] = (2 << 30).to_bytes(4, 'little')\n"
     "open(out, 'wb').write(data)",
     "holds an entry of 2048 MB (images/Huge.png)"},
    {"a truncated zip",
     "with zipfile.ZipFile(out, 'w', zipfile.ZIP_DEFLATED) as z:\n    whole(z)\n"
     "data = open(out, 'rb').read()\nopen(out, 'wb').write(data[:len(data) // 2])",
     "is not a story file, or it is cut short"},
    {"a zip inside the zip",
     "import io\nb = io.BytesIO()\nwith zipfile.ZipFile(b, 'w') as inner: inner.writestr('a.txt', 'a')\n"
     "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n    z.writestr('images/More.zip', b.getvalue())",
     "holds another archive (images/More.zip)"},
    {"a zip inside the zip, named as a text",
     "import io\nb = io.BytesIO()\nwith zipfile.ZipFile(b, 'w') as inner: inner.writestr('a.txt', 'a')\n"
     "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n    z.writestr('txts/Notes.txt', b.getvalue())",
     "holds another archive (txts/Notes.txt)"},
};

TEST_F(StoryFile, AHostileStoryFileIsRefusedWholeAndWritesNothing) {
  for (const Hostile& c : kHostile) {
    SCOPED_TRACE(c.What);
    TempDir around;  // the folder the story file lies in, with a folder inside it
    fs::create_directories(around.Path() + "/in/deeper");
    const std::string hostile = around.Path() + "/in/deeper/Hostile.vellmoor";
    MakeZip(hostile, story.Path(), c.Python);
    const auto before = fs::file_size(hostile);
    ExpectRefusedWhole(hostile, c.Refusal);
    // The checker and the playtester say the same before reading anything.
    std::ostringstream lint;
    std::string folder = hostile;
    const char* args[] = {"vellmoor-lint", folder.c_str()};
    EXPECT_EQ(RunLint(2, const_cast<char**>(args), lint), 1);
    EXPECT_TRUE(Contains(lint.str(), c.Refusal)) << lint.str();
    // The game, given it anyway, reads nothing from it.
    SetStoryFolder(hostile);
    EXPECT_THROW(ReadLines(hostile + "/txts/MainMenu.txt"), GameError);
    ClearStoryFolder();
    // Nothing was unpacked, next to it or above it.
    EXPECT_EQ(FilesUnder(around.Path()), 1u);
    EXPECT_EQ(fs::file_size(hostile), before);
    EXPECT_FALSE(fs::exists(packed.Path() + "/Escaped.txt"));
  }
}

// A story file dropped on the window asks before it replaces the game: its title and
// author, then (where the story guards saved play) the unsaved play, as New Game does.
TEST_F(StoryFile, ADroppedStoryFileAsksBeforeItReplacesTheGame) {
  TempDir playing;  // the story on screen, with the plates that guard saved play
  WriteTownData(playing);
  WriteOneLineOpenings(playing);
  playing.Picture("images/MenuPlate.png", 230, 210, 160, 30, 10);
  story.WriteRaw("txts/Story.txt", "title=The Fen Road\r\nauthor=A. Reeve\r\nid=fen-road\r\n");
  const std::string dropped = packed.Path() + "/Fen.vellmoor";
  MakeZip(dropped, story.Path(), kWholeStory);
  const std::string question = "Play: Play \u201CThe Fen Road\u201D by A. Reeve?";
  const struct {
    const char* what;
    bool unsaved, yes;
    size_t questions;
    bool plays;
  } cases[] = {
      {"no game in play, yes", false, true, 1, true},
      {"no game in play, no", false, false, 1, false},
      {"unsaved play, yes to both", true, true, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessGame game(playing.Path());
    TForm1& f = game.form;
    f.FormCreate();
    if (c.unsaved) {
      KeepPlay(f);  // a game begun...
      f.Attrib[7] += 1;  // ...and played on since
    }
    game.dialogs.AnswerYes = c.yes;
    EXPECT_EQ(AskToPlayDroppedStory(f, dropped), c.plays);
    ASSERT_EQ(game.dialogs.Questions.size(), c.questions);
    EXPECT_EQ(game.dialogs.Questions[0], question);
    if (c.questions > 1) {
      EXPECT_EQ(game.dialogs.Questions[1], std::string("Play: ") + kUnsavedPlayText);
    }
    EXPECT_EQ(f.PlayNext, c.plays ? dropped : "");
    EXPECT_EQ(f.Closed, c.plays);
  }
}

// The story on screen is a story file too: the dropped one is looked into beside it.
TEST_F(StoryFile, ADroppedFileThatIsNoStoryIsReportedAndAsksNothing) {
  const std::string hostile = packed.Path() + "/Hostile.vellmoor";
  MakeZip(hostile, story.Path(), "with zipfile.ZipFile(out, 'w') as z:\n    whole(z)\n    z.writestr('../../x.txt', 'x')");
  packed.Write("notes.txt", {"not a story"});
  for (const std::string& path : {hostile, packed.Path() + "/notes.txt"}) {
    SCOPED_TRACE(path);
    HeadlessGame game(file);
    game.form.FormCreate();
    EXPECT_FALSE(AskToPlayDroppedStory(game.form, path));
    EXPECT_TRUE(game.dialogs.Questions.empty());
    ASSERT_EQ(game.dialogs.Errors.size(), 1u);
    EXPECT_EQ(game.dialogs.Errors[0].rfind(path + ": ", 0), 0u) << game.dialogs.Errors[0];
    EXPECT_TRUE(game.form.PlayNext.empty());
  }
  // The story on screen is still read from its own file.
  EXPECT_EQ(StoryFilesUnder(file + "/dial"), StoryFilesUnder(story.Path() + "/dial"));
  EXPECT_EQ(ReadLines(file + "/dial/Chat/Smith.txt"), PackedSmithWords());
}

}  // namespace
