// The live reload's watch, on a make-believe disk and clock: a save lands in any phase
// of the watch tick, before the first look, or in two steps within one grain of the
// disk's write times, and the screen always ends with the saved text, read once more
// than it needs at most.
#include "Fixture.h"
#include "form/AuthorMode.h"
#include "form/FileWatch.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <map>
#include <memory>

namespace {

constexpr int kGrainMs = 1000;  // write times kept to the second, as on some file systems

// Files by name, each with its text and its write time (in whole grains).
class FakeDisk {
public:
  int NowMs = 0;
  void Write(const std::string& path, const std::string& text) {
    files_[path] = {text, NowMs / kGrainMs * kGrainMs};
  }
  std::string Text(const std::string& path) const {
    auto f = files_.find(path);
    return f == files_.end() ? "" : f->second.Text;
  }
  std::string Stamp(const std::string& path) const {
    auto f = files_.find(path);
    if (f == files_.end()) return "";
    return std::to_string(f->second.Text.size()) + "@" + std::to_string(f->second.WrittenMs);
  }

private:
  struct File {
    std::string Text;
    int WrittenMs;
  };
  std::map<std::string, File> files_;
};

// A game showing one file: it reads it for its screen, and reads it again when a look
// of the watch says it changed.
class WatchedScreen {
public:
  explicit WatchedScreen(FakeDisk& disk, std::string path = "dial/Scene.txt") : disk_(disk), path_(std::move(path)) {}
  void Read() {
    watch.NoteRead(path_, disk_.Stamp(path_));
    Shown = disk_.Text(path_);
  }
  void Look() {
    if (watch.Look({path_}, [&](const std::string& p) { return disk_.Stamp(p); })) {
      ++Reloads;
      Read();
    }
  }
  FileWatch watch;
  std::string Shown;
  int Reloads = 0;

private:
  FakeDisk& disk_;
  std::string path_;
};

// The game reads the screen at 0 ms, its timer looks every tick from kWatchTickMs on,
// and the save lands at `saveMs`, after the look of that moment or before it.
struct Outcome {
  int Reloads = 0;
  std::string Shown;
};
Outcome SaveAt(int saveMs, bool beforeTheLookThen, int secondStepAfterMs = -1) {
  FakeDisk disk;
  disk.Write("dial/Scene.txt", "Old line, old line.");
  WatchedScreen game(disk);
  game.Read();
  const bool twoSteps = secondStepAfterMs >= 0;
  auto save = [&](int ms) {
    if (ms == saveMs) disk.Write("dial/Scene.txt", twoSteps ? "" : "New line.");  // emptied first
    if (twoSteps && ms == saveMs + secondStepAfterMs) disk.Write("dial/Scene.txt", "New line.");
  };
  for (disk.NowMs = 0; disk.NowMs <= 3000; ++disk.NowMs) {
    if (beforeTheLookThen) save(disk.NowMs);
    if (disk.NowMs > 0 && disk.NowMs % kWatchTickMs == 0) game.Look();
    if (!beforeTheLookThen) save(disk.NowMs);
  }
  return {game.Reloads, game.Shown};
}

TEST(FileWatch, ASaveInAnyPhaseOfTheTickIsReadOnce) {
  // From the moment the screen was read, through the first look and the next ones.
  for (int saveMs = 0; saveMs < 3 * kWatchTickMs; saveMs += 5)
    for (bool before : {true, false}) {
      Outcome run = SaveAt(saveMs, before);
      EXPECT_EQ(run.Shown, "New line.") << "saved at " << saveMs << " ms";
      EXPECT_EQ(run.Reloads, 1) << "saved at " << saveMs << " ms";
    }
}

TEST(FileWatch, AFileEmptiedThenWrittenWithinOneGrainEndsWithItsNewText) {
  // Both steps keep the same write time: only the size tells them apart.
  for (int saveMs = 0; saveMs < 2 * kWatchTickMs; saveMs += 10)
    for (int secondStep : {0, 1, 5, 60, kWatchTickMs - 1, kWatchTickMs, kWatchTickMs + 1})
      for (bool before : {true, false}) {
        Outcome run = SaveAt(saveMs, before, secondStep);
        EXPECT_EQ(run.Shown, "New line.") << "emptied at " << saveMs << " ms, written " << secondStep << " ms later";
        EXPECT_LE(run.Reloads, 2) << "emptied at " << saveMs << " ms, written " << secondStep << " ms later";
      }
}

TEST(FileWatch, NothingSavedNothingRead) {
  Outcome run = SaveAt(-100, true);
  EXPECT_EQ(run.Reloads, 0);
  EXPECT_EQ(run.Shown, "Old line, old line.");
}

// A later read of a file between two looks (the checker's, after a reload) does not
// stand for the state the screen was made from.
TEST(FileWatch, AFileReadAgainBeforeTheLookKeepsItsFirstState) {
  FakeDisk disk;
  disk.Write("dial/Scene.txt", "Old line, old line.");
  WatchedScreen game(disk);
  game.Read();
  disk.Write("dial/Scene.txt", "New line.");
  game.watch.NoteRead("dial/Scene.txt", disk.Stamp("dial/Scene.txt"));  // read again, not shown
  game.Look();
  EXPECT_EQ(game.Shown, "New line.");
  EXPECT_EQ(game.Reloads, 1);
}

// A file last read for another screen is compared with that read when its screen
// comes back: saved meanwhile and not read again, the screen is read again.
TEST(FileWatch, AFileSavedWhileAnotherScreenWasShownIsComparedWithItsLastRead) {
  const std::string sky = "images/sky.jpg", other = "dial/Other.txt";
  struct Case {
    bool readWhenBack;
    bool reload;
  } cases[] = {{false, true}, {true, false}};
  for (const Case& c : cases) {
    FakeDisk disk;
    disk.Write(sky, "blue");
    disk.Write(other, "Hello.");
    FileWatch watch;
    auto stampOf = [&](const std::string& p) { return disk.Stamp(p); };
    watch.NoteRead(sky, disk.Stamp(sky));
    EXPECT_FALSE(watch.Look({sky}, stampOf));
    watch.NoteRead(other, disk.Stamp(other));
    EXPECT_FALSE(watch.Look({other}, stampOf)) << "another screen";
    disk.NowMs = 5000;
    disk.Write(sky, "grey, darker");
    EXPECT_FALSE(watch.Look({other}, stampOf)) << "not on screen";
    if (c.readWhenBack) watch.NoteRead(sky, disk.Stamp(sky));
    EXPECT_EQ(watch.Look({sky}, stampOf), c.reload) << "read when back: " << c.readWhenBack;
    EXPECT_FALSE(watch.Look({sky}, stampOf)) << "once";
  }
}

TEST(FileWatch, AFileNeverReadNorSeenIsOnlyNoted) {
  FakeDisk disk;
  FileWatch watch;
  auto stampOf = [&](const std::string& p) { return disk.Stamp(p); };
  EXPECT_FALSE(watch.Look({"images/Button.png"}, stampOf)) << "missing";
  disk.Write("images/Button.png", "frame");
  EXPECT_TRUE(watch.Look({"images/Button.png"}, stampOf)) << "a missing file that appears is a change";
}

// Every read through ReadFileBytes is heard before the file is opened, missing files
// too, by the newest note living; when it ends, the one before hears again.
TEST(FileReadsNoted, TheNewestHearsEveryReadOfItsThread) {
  TempDir dir;
  dir.Write("a.txt", {"a"});
  std::vector<std::string> heard, outer;
  {
    FileReadsNoted first([&](const std::string& path) { outer.push_back(path); });
    {
      FileReadsNoted second([&](const std::string& path) { heard.push_back(path); });
      ReadLines(dir.Path() + "/a.txt");
      EXPECT_ANY_THROW(ReadLines(dir.Path() + "/missing.txt"));
    }
    ReadLines(dir.Path() + "/a.txt");
  }
  ReadLines(dir.Path() + "/a.txt");
  EXPECT_EQ(heard, (std::vector<std::string>{dir.Path() + "/a.txt", dir.Path() + "/missing.txt"}));
  EXPECT_EQ(outer, std::vector<std::string>{dir.Path() + "/a.txt"});

  // Ended out of order (two games, the first one ends first): the one left hears.
  heard.clear();
  auto older = std::make_unique<FileReadsNoted>([&](const std::string& path) { outer.push_back(path); });
  auto newer = std::make_unique<FileReadsNoted>([&](const std::string& path) { heard.push_back(path); });
  older.reset();
  ReadLines(dir.Path() + "/a.txt");
  newer.reset();
  EXPECT_EQ(heard, std::vector<std::string>{dir.Path() + "/a.txt"});
  EXPECT_EQ(outer.size(), 1u);
}

TEST(FileWatch, TheStampOnDiskTellsSizeAndTimeApart) {
  TempDir dir;
  const std::string path = dir.Path() + "/a.txt";
  EXPECT_EQ(StampOnDisk(path), "");
  dir.WriteRaw("a.txt", "one");
  const auto time = std::filesystem::last_write_time(path);
  const std::string first = StampOnDisk(path);
  EXPECT_NE(first, "");
  dir.WriteRaw("a.txt", "three");
  std::filesystem::last_write_time(path, time);
  EXPECT_NE(StampOnDisk(path), first) << "another size";
  dir.WriteRaw("a.txt", "one");
  std::filesystem::last_write_time(path, time + std::chrono::seconds(1));
  EXPECT_NE(StampOnDisk(path), first) << "another time";
}

}  // namespace
