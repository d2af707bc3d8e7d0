#include "game/Library.h"

#include "state/SeenBlocks.h"
#include "state/StorySettings.h"
#include "platform/DataFolder.h"
#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kMenuPicture = "images/MainMenu.jpg";
// A story file is copied whole; its own limits (platform/StoryArchive.h) keep what it
// unpacks to in bounds, this what it may take on the disk.
constexpr FileLimit kStoryFileLimit{1024 * kMegabyte, "a story file"};

// One file of the story at `path`: a folder's from the disk, a story file's from inside
// it (the story file refused whole as the game refuses it). Nothing when it is not there.
std::optional<std::string> StoryPart(const std::string& path, bool storyFile, const std::string& relative,
                                     const FileLimit& limit) {
  if (storyFile) return PeekStoryArchive(path, relative, limit);
  const std::string file = path + "/" + relative;
  std::error_code ec;
  if (!fs::exists(PathFromUtf8(file), ec)) return std::nullopt;
  return ReadFileBytes(file, limit);
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsStoryFileName(const fs::path& path) { return LowerCase(Utf8FromPath(path.extension())) == kStoryFileExtension; }

// The story files in a folder (not in its sub-folders, which are saves).
std::vector<std::string> StoryFilePaths(const std::string& folder) {
  std::vector<std::string> paths;
  if (folder.empty()) return paths;
  std::error_code ec;
  for (fs::directory_iterator it(PathFromUtf8(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kind;
    if (it->is_regular_file(kind) && IsStoryFileName(it->path())) paths.push_back(Utf8FromPath(it->path()));
  }
  return paths;
}

// The story files of a folder, each read, by title.
std::vector<LibraryEntry> StoryFilesIn(const std::string& folder) {
  std::vector<LibraryEntry> entries;
  for (const std::string& path : StoryFilePaths(folder)) entries.push_back(ReadLibraryEntry(path, true));
  std::sort(entries.begin(), entries.end(), [](const LibraryEntry& a, const LibraryEntry& b) {
    return LowerCase(a.Title) < LowerCase(b.Title) || (LowerCase(a.Title) == LowerCase(b.Title) && a.Path < b.Path);
  });
  return entries;
}

DataFolder DataFolderOf(const LibraryEntry& e) {
  DataFolder data;
  data.Path = e.Path;
  data.StoryFile = e.StoryFile;
  data.StoryId = e.Id;
  return data;
}

// The endings the player has come to in this story, in all their games (as its main
// menu counts them); none for a story without the list or with one that cannot be read.
EndingsSeenCount EndingsSeenOf(const LibraryEntry& e) {
  try {
    const std::optional<std::string> list = StoryPart(e.Path, e.StoryFile, kEndingsFile, kListLimit);
    if (!list) return {};
    std::vector<EndingProblem> problems;
    const std::vector<EndingRecord> endings = ReadEndingList(SplitLines(*list), problems);
    if (endings.empty() || !problems.empty()) return {};
    SeenBlocks seen;
    seen.Open(SeenTextFile(DataFolderOf(e)));
    return CountEndingsSeen(seen, endings);
  } catch (const GameError&) {
    return {};
  }
}

}  // namespace

std::string InstalledStoriesFolder(const std::string& shipped) { return shipped.empty() ? "" : shipped + "/stories"; }

LibraryEntry ReadLibraryEntry(const std::string& path, bool storyFile) {
  LibraryEntry e;
  e.Path = path;
  e.StoryFile = storyFile;
  try {
    const std::optional<std::string> settings = StoryPart(path, storyFile, kStorySettingsFile, kListLimit);
    if (settings) {
      const StorySettings story = ParseStorySettings(SplitLines(*settings));
      e.Title = ToDisplayUtf8(story.Title);
      e.Author = ToDisplayUtf8(story.Author);
      e.Id = story.Id;
      e.Version = story.Version;
    }
    if (!StoryPart(path, storyFile, "txts/MainMenu.txt", kListLimit))
      e.Problem = DescribeFile(path, "holds no story (it has no txts/MainMenu.txt)");
  } catch (const GameError& error) {
    e.Problem = error.what();
  }
  if (e.Title.empty()) e.Title = ToDisplayUtf8(Utf8FromPath(PathFromUtf8(path).stem()));
  if (!e.Problem.empty()) return e;
  try {
    if (std::optional<std::string> bytes = StoryPart(path, storyFile, kMenuPicture, kPictureLimit))
      e.MenuPicture = Picture::FromBytes(*bytes, path + "/" + kMenuPicture, false);
  } catch (const GameError&) {
    // The story plays without its picture here; its main menu reports the file.
  }
  e.Endings = EndingsSeenOf(e);
  return e;
}

bool HoldsStoryFiles(const LibraryPlaces& places) {
  return !StoryFilePaths(places.Installed).empty() || !StoryFilePaths(places.Added).empty();
}

std::vector<LibraryEntry> ListLibrary(const LibraryPlaces& places) {
  std::vector<LibraryEntry> entries;
  if (!places.Shipped.empty()) entries.push_back(ReadLibraryEntry(places.Shipped, false));
  auto listed = [&](const LibraryEntry& e) {
    return !e.Id.empty() && std::any_of(entries.begin(), entries.end(), [&](const LibraryEntry& o) {
             return o.Id == e.Id && o.Version == e.Version;
           });
  };
  for (const std::string& folder : {places.Installed, places.Added})
    for (LibraryEntry& e : StoryFilesIn(folder))
      if (!listed(e)) entries.push_back(std::move(e));
  return entries;
}

std::string AddToLibrary(const std::string& file, const std::string& library) {
  if (library.empty()) FailFile(file, "cannot be added: there is no folder of yours to keep stories in (no home)");
  LibraryEntry e = ReadLibraryEntry(file, true);
  if (!e.Problem.empty()) throw GameError(e.Problem);
  const std::string copy = library + "/" + StoryFileId(DataFolderOf(e)) + kStoryFileExtension;
  std::error_code ec;
  if (fs::equivalent(PathFromUtf8(file), PathFromUtf8(copy), ec)) return copy;  // already in the library
  const std::string bytes = ReadFileBytes(file, kStoryFileLimit);
  if (!MakeFolders(library)) FailFile(library, "cannot be made, so the story cannot be added");
  WriteBytesAtomically(copy, bytes);
  return copy;
}
