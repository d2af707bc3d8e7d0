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

// The zip's bytes with images/Huge.png said to unpack to 20 MB, though it stores a
// word: each part passes the entry limit, and only the bomb's measure can catch it.
std::string ClaimingTwentyMegabytes(std::string b) {
  const std::string name = "images/Huge.png", size = std::string("\0\0\x40\x01", 4);
  b.replace(b.find(name) - 30 + 22, 4, size);
  b.replace(b.rfind(name) - 46 + 24, 4, size);
  return b;
}

// A story in two parts, as a web page has it: the dialogues in the second.
class StoryInParts : public StoryArchive {
protected:
  void SetUp() override {
    StoryArchive::SetUp();
    first = packed.Path() + "/First.vellmoor";
    rest = packed.Path() + "/Rest.vellmoor";
    PackPart(first, false, {});
    PackPart(rest, true, {});
  }
  // The story's files in dial/ (or all but those), then `more`.
  void PackPart(const std::string& path, bool dialogues, const std::vector<std::pair<std::string, std::string>>& more) {
    ZipWriter zip(path);
    for (const std::string& name : StoryFilesUnder(story.Path()))
      if ((name.rfind("dial/", 0) == 0) == dialogues) zip.Add(name, Bytes(story.Path() + "/" + name));
    for (const auto& [name, bytes] : more) zip.Add(name, bytes);
    zip.Finish();
  }
  std::string first, rest;
};

TEST_F(StoryInParts, TheSecondPartIsReadAsPartOfTheSameStory) {
  OpenStoryArchive(first);
  EXPECT_EQ(ArchiveEntry("dial/Chat/Smith.txt"), ArchiveEntryKind::Missing);
  AddStoryArchivePart(rest);
  EXPECT_EQ(OpenStoryArchivePath(), first);
  SetStoryFolder(first);
  EXPECT_EQ(ReadLines(first + "/dial/Chat/Smith.txt"), OneLineDialogue("Smith", "Packed words.", ""));
  EXPECT_EQ(StoryFilesUnder(first), StoryFilesUnder(story.Path()));
  // Opening a story file again starts from that file alone.
  OpenStoryArchive(first);
  EXPECT_EQ(ArchiveEntry("dial/Chat/Smith.txt"), ArchiveEntryKind::Missing);
  EXPECT_THROW(AddStoryArchivePart(packed.Path() + "/Missing.vellmoor"), GameError);
  CloseStoryArchive();
  EXPECT_THROW(AddStoryArchivePart(rest), GameError) << "a part of no story open";
}

// A part that could harm the player is taken away again, named with its refusal, and
// the story open before plays on as it was.
TEST_F(StoryInParts, AHostilePartIsRefusedAndTheFirstPlaysOn) {
  const std::string innerZip = Bytes(first);
  const struct {
    const char* What;
    std::vector<std::pair<std::string, std::string>> More;
    std::function<std::string(std::string)> Bend;
    const char* Refusal;
  } cases[] = {
      {"a path with ..", {{"../Escaped.txt", "out"}}, nullptr, "holds a name with \"..\""},
      {"a zip inside it", {{"images/More.png", innerZip}}, nullptr, "holds another archive (images/More.png)"},
      {"cut short", {}, [](std::string b) { return b.substr(0, b.size() / 2); }, "is not a story file, or it is cut short"},
      {"a bomb", {{"images/Huge.png", "small"}}, ClaimingTwentyMegabytes, "(a zip bomb)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    OpenStoryArchive(first);
    const std::string hostile = packed.Path() + "/Hostile.vellmoor";
    PackPart(hostile, true, c.More);
    if (c.Bend) Overwrite(hostile, c.Bend(Bytes(hostile)));
    try {
      AddStoryArchivePart(hostile);
      ADD_FAILURE() << "added";
    } catch (const GameError& e) {
      const std::string said = e.what();
      EXPECT_NE(said.find(hostile + ": "), std::string::npos) << said;
      EXPECT_NE(said.find(c.Refusal), std::string::npos) << said;
    }
    EXPECT_EQ(OpenStoryArchivePath(), first);
    EXPECT_EQ(ArchiveEntry("dial/Chat/Smith.txt"), ArchiveEntryKind::Missing) << "nothing of the refused part is read";
    EXPECT_EQ(ReadArchiveFile("txts/MainMenu.txt", first, kListLimit), Bytes(story.Path() + "/txts/MainMenu.txt"));
    AddStoryArchivePart(rest);  // a sound part is still taken after it
    EXPECT_EQ(ArchiveEntry("dial/Chat/Smith.txt"), ArchiveEntryKind::File);
  }
}

// The bomb's measure is the whole story's: what the second part unpacks to is weighed
// against the packed bytes of both parts.
TEST_F(StoryInParts, TheBombMeasureWeighsBothParts) {
  std::string noise(size_t{1} << 20, '\0');
  uint32_t seed = 12345;
  for (char& c : noise) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  const std::string large = packed.Path() + "/Large.vellmoor";
  PackPart(large, false, {{"images/Noise.png", noise}});
  const std::string claims = packed.Path() + "/Claims.vellmoor";
  PackPart(claims, true, {{"images/Huge.png", "small"}});
  Overwrite(claims, ClaimingTwentyMegabytes(Bytes(claims)));

  OpenStoryArchive(first);
  EXPECT_THROW(AddStoryArchivePart(claims), GameError) << "20 MB from a few KB";
  OpenStoryArchive(large);
  EXPECT_NO_THROW(AddStoryArchivePart(claims)) << "21 MB from more than 1 MB";
}

// Files fetched as the story first asks for them are read after every part, and go
// when the story file is closed.
TEST_F(StoryInParts, FetchedFilesAreReadAfterTheParts) {
  TempDir fetched;
  OpenStoryArchive(first);
  AddStoryFetchFolder(fetched.Path() + "/story");
  fetched.WriteRaw("story/soundtrack/Reed.ogg", "a fetched track");
  fetched.WriteRaw("story/dial/Chat/Smith.txt", "not the story's");
  EXPECT_EQ(ReadArchiveFile("soundtrack/Reed.ogg", first, kMusicLimit), "a fetched track");
  AddStoryArchivePart(rest);
  EXPECT_EQ(ReadArchiveFile("dial/Chat/Smith.txt", first, kListLimit), Bytes(story.Path() + "/dial/Chat/Smith.txt"));
  EXPECT_EQ(ReadArchiveFile("soundtrack/Reed.ogg", first, kMusicLimit), "a fetched track");
  OpenStoryArchive(first);
  EXPECT_EQ(ArchiveEntry("soundtrack/Reed.ogg"), ArchiveEntryKind::Missing);
}

}  // namespace
