// A file the town looks at again and again is opened again only when it changed, and
// a change is never missed because the system's clock for file times is coarse.
#include "Fixture.h"
#include "platform/TextFile.h"
#include "platform/WatchedFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

void SetWritten(const TempDir& dir, const std::string& relative, fs::file_time_type when) {
  fs::last_write_time(fs::path(dir.Path()) / relative, when);
}

}  // namespace

TEST(WatchedFile, AFileWrittenLongAgoIsOpenedOnceThenTrustedUntilItChanges) {
  TempDir dir;
  dir.Write("list.txt", {"one"});
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(1);
  SetWritten(dir, "list.txt", longAgo);
  WatchedLines file;
  const std::string path = dir.Path() + "/list.txt";
  const uint64_t before = FilesOpenedToRead();
  for (int look = 0; look < 5; ++look) EXPECT_EQ(file.Lines(path), std::vector<std::string>{"one"});
  EXPECT_EQ(FilesOpenedToRead() - before, 1u);

  dir.Write("list.txt", {"one", "two"});
  SetWritten(dir, "list.txt", longAgo + std::chrono::seconds(1));
  EXPECT_EQ(file.Lines(path), (std::vector<std::string>{"one", "two"}));
}

TEST(WatchedFile, ARewriteOfTheSameSizeAndTimeOfWritingIsSeenWhileTheFileIsNew) {
  // Two saves within one step of the file clock: the same size, the same time of
  // writing, other words. Until the file is older than the clock's grain, every look
  // reads it again, so the second save is never taken for the first.
  TempDir dir;
  dir.Write("list.txt", {"ten"});
  const auto written = fs::last_write_time(fs::path(dir.Path()) / "list.txt");
  WatchedLines file;
  const std::string path = dir.Path() + "/list.txt";
  EXPECT_EQ(file.Lines(path), std::vector<std::string>{"ten"});
  dir.Write("list.txt", {"two"});
  SetWritten(dir, "list.txt", written);
  EXPECT_EQ(file.Lines(path), std::vector<std::string>{"two"});
}
