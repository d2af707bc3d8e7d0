// A story file written as vellmoor-publish writes it is played as the folder it holds,
// on every desktop system (this runs under Wine too), each file read back as it was
// whether the writer deflated it or stored it; and a story file built to harm the
// player is refused whole there as well: each hostile file is made here with the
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
#include <map>
#include <optional>
#include <random>

namespace {

namespace fs = std::filesystem;

std::string Bytes(const std::string& path) { return ReadFileBytes(path, kMusicLimit); }

void Overwrite(const std::string& path, const std::string& bytes) {
  std::ofstream(PathFromUtf8(path), std::ios::binary | std::ios::trunc) << bytes;
}

uint32_t Get16(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t Get32(const std::string& b, size_t at) { return Get16(b, at) | Get16(b, at + 2) << 16; }

struct Kept {
  uint32_t Method, Crc, Packed, Size;
};

// How each entry of the zip `bytes` is kept, as its directory says; the local header
// before the entry's bytes must say the same.
std::map<std::string, Kept> Directory(const std::string& bytes) {
  std::map<std::string, Kept> entries;
  const size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
  if (end == std::string::npos) return entries;
  size_t at = Get32(bytes, end + 16);
  for (uint32_t n = Get16(bytes, end + 10); n > 0; --n) {
    const std::string name = bytes.substr(at + 46, Get16(bytes, at + 28));
    const Kept kept{Get16(bytes, at + 10), Get32(bytes, at + 16), Get32(bytes, at + 20), Get32(bytes, at + 24)};
    const size_t local = Get32(bytes, at + 42);
    EXPECT_EQ(Get32(bytes, local), 0x04034b50u) << name;
    EXPECT_EQ(Get16(bytes, local + 8), kept.Method) << name;
    EXPECT_EQ(Get32(bytes, local + 14), kept.Crc) << name;
    EXPECT_EQ(Get32(bytes, local + 18), kept.Packed) << name;
    EXPECT_EQ(Get32(bytes, local + 22), kept.Size) << name;
    entries[name] = kept;
    at += 46 + Get16(bytes, at + 28) + Get16(bytes, at + 30) + Get16(bytes, at + 32);
  }
  return entries;
}

// Bytes that no compressor shrinks, as in a packed picture.
std::string Noise(size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random() & 0xFF);
  return bytes;
}

// Lines of words, as a story's texts are (and some of them repeat).
std::string Prose(size_t size) {
  static const char* const words[] = {"the", "reeve", "walks", "to", "a", "moor", "where", "bells",
                                      "ring", "and", "guards", "sleep", "under", "old", "towers"};
  std::mt19937 random(11);
  std::string text;
  while (text.size() < size) text += std::string(words[random() % std::size(words)]) + (random() % 9 ? " " : "\r\n");
  return text.substr(0, size);
}

class StoryArchive : public ::testing::Test {
protected:
  void SetUp() override {
    WritePackedTownStory(story);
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
  EXPECT_EQ(ReadLines(file + "/dial/Chat/Smith.txt"), PackedSmithWords());
  EXPECT_EQ(StoryFilesUnder(file + "/dial"), StoryFilesUnder(story.Path() + "/dial"));
  ClearStoryFolder();
  HeadlessGame game(file);
  game.form.FormCreate();
  EXPECT_TRUE(game.dialogs.Errors.empty()) << game.dialogs.Errors.front();
  EXPECT_EQ(game.form.CurrentMenu, "MainMenu");
}

TEST_F(StoryArchive, EachFileReadsBackAsWrittenWhetherDeflatedOrStored) {
  std::string line = "The bells of Vellmoor ring at dawn.\r\n", lines;
  for (int i = 0; i < 100; ++i) lines += line;
  // The CRC-32s known for two of them (the second is the checksum's own check value):
  // a reader that checks its entries refuses one whose CRC is not that of the file.
  const struct {
    const char* Name;
    std::string Bytes;
    uint32_t Method;
    std::optional<uint32_t> Crc;
  } cases[] = {
      {"txts/Notes.txt", lines, kZipDeflated, 0x3a36be7e},
      {"txts/Check.txt", "123456789", kZipStored, 0xcbf43926},  // deflate's framing outweighs nine bytes
      {"txts/Empty.txt", "", kZipStored, 0},
      {"images/Packed.png", Noise(5000), kZipStored, std::nullopt},
      // Many times zlib's output buffer, either way: one deflated, one given up on early.
      {"dial/Chat/Long.txt", Prose(2 << 20), kZipDeflated, std::nullopt},
      {"soundtrack/Packed.ogg", Noise(1 << 20), kZipStored, std::nullopt},
  };
  std::vector<std::pair<std::string, std::string>> more;
  for (const auto& c : cases) more.emplace_back(c.Name, c.Bytes);
  Pack(file, more);
  const std::string written = Bytes(file);
  const std::map<std::string, Kept> directory = Directory(written);
  OpenStoryArchive(file);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ASSERT_EQ(directory.count(c.Name), 1u);
    const Kept& kept = directory.at(c.Name);
    EXPECT_EQ(kept.Method, c.Method);
    EXPECT_EQ(kept.Size, c.Bytes.size());
    if (c.Method == kZipDeflated) {
      EXPECT_LT(kept.Packed, c.Bytes.size() * 97 / 100);
    } else {
      EXPECT_EQ(kept.Packed, c.Bytes.size());
    }
    if (c.Crc) {
      EXPECT_EQ(kept.Crc, *c.Crc);
    }
    EXPECT_TRUE(ReadArchiveFile(c.Name, file + "/" + c.Name, kMusicLimit) == c.Bytes) << "not the bytes written";
  }
  CloseStoryArchive();
  // The same files make the same bytes, so a story published twice is one file.
  const std::string again = packed.Path() + "/Again.vellmoor";
  Pack(again, more);
  EXPECT_TRUE(Bytes(again) == written);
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
      // Deflated, 40 MB of nothing fill a few dozen KB.
      {"a zip bomb", {{"images/Blank.png", std::string(40 << 20, '\0')}}, nullptr, "(a zip bomb); refused"},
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
  EXPECT_EQ(ReadLines(first + "/dial/Chat/Smith.txt"), PackedSmithWords());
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
    ExpectRefusal(hostile, c.Refusal, [&] { AddStoryArchivePart(hostile); });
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
