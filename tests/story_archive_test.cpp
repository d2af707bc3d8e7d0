// A story file written as vellmoor-publish writes it is played as the folder it holds,
// on every desktop system (this runs under Wine too), and a story file built to harm
// the player is refused whole there as well: each hostile file is made here with the
// publisher's own zip writer, then bent as a hostile writer would bend it.
#include "Fixture.h"
#include "HostileStory.h"
#include "TownFixture.h"
#include "ZipWriter.h"
#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/StoryFiles.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) { return ReadFileBytes(path, kMusicLimit); }

void Overwrite(const std::string& path, const std::string& bytes) {
  std::ofstream(PathFromUtf8(path), std::ios::binary | std::ios::trunc) << bytes;
}

class StoryArchive : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(story);
    WriteOneLineOpenings(story);
    story.Write("dial/Chat/Smith.txt", OneLineDialogue("Smith", "Packed words.", ""));
    file = packed.Path() + "/Town.vellmoor";
    Pack(file, {});
  }
  void TearDown() override {
    ClearStoryFolder();
    CloseStoryArchive();
  }
  // The story's files, then `more` (name, bytes), as one story file at `path`.
  void Pack(const std::string& path, const std::vector<std::pair<std::string, std::string>>& more) {
    ZipWriter zip(path);
    for (const std::string& name : StoryFilesUnder(story.Path())) zip.Add(name, Bytes(story.Path() + "/" + name));
    for (const auto& [name, bytes] : more) zip.Add(name, bytes);
    zip.Finish();
  }
  TempDir story, packed;
  std::string file;
};

TEST_F(StoryArchive, APublishedStoryFilePlaysAsItsFolder) {
  SetStoryFolder(file);
  EXPECT_EQ(ReadLines(file + "/dial/Chat/Smith.txt"), OneLineDialogue("Smith", "Packed words.", ""));
  EXPECT_EQ(StoryFilesUnder(file + "/dial"), StoryFilesUnder(story.Path() + "/dial"));
  ClearStoryFolder();
  HeadlessGame game(file);
  game.form.FormCreate();
  EXPECT_TRUE(game.dialogs.Errors.empty()) << game.dialogs.Errors.front();
  EXPECT_EQ(game.form.CurrentMenu, "MainMenu");
}

TEST_F(StoryArchive, AHostileStoryFileIsRefusedWholeAndWritesNothing) {
  std::string innerZip;
  {
    TempDir inner;
    ZipWriter zip(inner.Path() + "/inner.zip");
    zip.Add("a.txt", "a");
    zip.Finish();
    innerZip = Bytes(inner.Path() + "/inner.zip");
  }
  const struct {
    const char* What;
    std::vector<std::pair<std::string, std::string>> More;
    std::function<std::string(std::string)> Bend;  // the written bytes as a hostile writer leaves them
    const char* Refusal;
  } cases[] = {
      {"a path with ..", {{"../../Escaped.txt", "out"}}, nullptr, "holds a name with \"..\""},
      {"a zip inside the zip", {{"images/More.zip", innerZip}}, nullptr, "holds another archive (images/More.zip)"},
      {"a zip inside the zip, named as a text", {{"txts/Notes.txt", innerZip}}, nullptr,
       "holds another archive (txts/Notes.txt)"},
      {"a truncated zip", {}, [](std::string b) { return b.substr(0, b.size() / 2); },
       "is not a story file, or it is cut short"},
      // Its sizes say 2 GB; the bytes stored are one word (a writer that lies).
      {"a 2 GB entry",
       {{"images/Huge.png", "small"}},
       [](std::string b) {
         const std::string name = "images/Huge.png", size = std::string("\0\0\0\x80", 4);
         const size_t local = b.find(name) - 30, central = b.rfind(name) - 46;
         b.replace(local + 22, 4, size);
         b.replace(central + 24, 4, size);
         return b;
       },
       "holds an entry of 2048 MB (images/Huge.png)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    TempDir around;  // the folder the story file lies in, with a folder inside it
    fs::create_directories(PathFromUtf8(around.Path() + "/in/deeper"));
    const std::string hostile = around.Path() + "/in/deeper/Hostile.vellmoor";
    Pack(hostile, c.More);
    if (c.Bend) Overwrite(hostile, c.Bend(Bytes(hostile)));
    const std::string before = Bytes(hostile);
    ExpectRefusedWhole(hostile, c.Refusal);
    EXPECT_EQ(FilesUnder(around.Path()), 1u) << "nothing was unpacked beside it or above it";
    EXPECT_EQ(Bytes(hostile), before);
  }
}

}  // namespace
