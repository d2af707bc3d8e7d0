/*
 * Answers what exists under a path, and lists it, from the open story file when the path lies in
 * it and from the disk otherwise. The queries ask the archive first, and its answer is final. Disk
 * errors go into an error_code instead of being thrown, so they read as "not there" or cut a
 * listing short. StoryFolderProblem differs: it looks at the disk alone, and may open a story file
 * as it checks it.
 */
#include "platform/StoryFiles.h"

#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// What the story file says of `path`, when the path lies in it.
bool AskArchive(const std::string& path, ArchiveEntryKind& kind) {
  std::string inside;
  // On false `kind` stays unset, so callers may read it only after true.
  if (!InStoryArchive(path, inside)) return false;
  kind = ArchiveEntry(inside);
  return true;
}

}  // namespace

bool StoryFileExists(const std::string& path) {
  if (ArchiveEntryKind kind; AskArchive(path, kind)) return kind == ArchiveEntryKind::File;
  std::error_code ec;
  return fs::is_regular_file(PathFromUtf8(path), ec);
}

bool StoryFolderExists(const std::string& path) {
  if (ArchiveEntryKind kind; AskArchive(path, kind)) return kind == ArchiveEntryKind::Folder;
  std::error_code ec;
  return fs::is_directory(PathFromUtf8(path.empty() ? "." : path), ec);
}

bool StoryPathExists(const std::string& path) {
  if (ArchiveEntryKind kind; AskArchive(path, kind)) return kind != ArchiveEntryKind::Missing;
  std::error_code ec;
  return fs::exists(PathFromUtf8(path), ec);
}

std::vector<std::string> StoryFolderNames(const std::string& folder) {
  // The kind is asked first, so a file or a missing entry gives an empty list.
  if (std::string inside; InStoryArchive(folder, inside))
    return ArchiveEntry(inside) == ArchiveEntryKind::Folder ? ArchiveFolderNames(inside) : std::vector<std::string>{};
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(PathFromUtf8(folder.empty() ? "." : folder), ec), end; !ec && it != end;
       it.increment(ec))
    names.push_back(Utf8FromPath(it->path().filename()));
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> StoryFilesUnder(const std::string& folder) {
  std::vector<std::string> found;
  if (std::string inside; !InStoryArchive(folder, inside)) {
    // A folder linked into itself is not walked round for ever: links to folders are
    // not followed, as before.
    const fs::path base = PathFromUtf8(folder.empty() ? "." : folder);
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(base, ec); !ec && it != fs::end(it); it.increment(ec))
      if (it->is_regular_file(ec)) found.push_back(GenericUtf8(it->path().lexically_relative(base)));
    std::sort(found.begin(), found.end());
    return found;
  }
  // Folders still to list, relative to `folder`, with "" for `folder` itself. With folder "S" and
  // below "txts", the name "Town.txt" is looked up as "S/txts/Town.txt" and recorded as
  // "txts/Town.txt".
  std::vector<std::string> pending{""};
  while (!pending.empty()) {
    const std::string below = pending.back();
    pending.pop_back();
    const std::string here = below.empty() ? folder : folder + "/" + below;
    for (const std::string& name : StoryFolderNames(here)) {
      const std::string relative = below.empty() ? name : below + "/" + name;
      const std::string path = folder.empty() ? relative : folder + "/" + relative;
      if (StoryFileExists(path)) found.push_back(relative);
      else if (StoryFolderExists(path)) pending.push_back(relative);
    }
  }
  // The last folder found is listed first, so the names need sorting as a whole.
  std::sort(found.begin(), found.end());
  return found;
}

std::string StoryFolderProblem(const std::string& path) {
  std::error_code ec;
  const fs::path named = PathFromUtf8(path.empty() ? "." : path);
  if (fs::is_directory(named, ec)) return "";
  if (!fs::exists(named, ec)) return "no such folder";
  std::string extension = Utf8FromPath(named.extension());
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!fs::is_regular_file(named, ec) || (extension != ".vellmoor" && extension != ".zip")) return "not a folder";
  const std::string absolute = Utf8FromPath(fs::absolute(named, ec).lexically_normal());
  try {
    // Success leaves this story file open for the reads that follow. A refusal leaves none open,
    // since the one open before is closed first.
    OpenStoryArchive(absolute);
  } catch (const GameError& e) {
    const std::string what = e.what();
    const std::string prefix = absolute + ": ";
    // The caller gets the reason alone: "/s/a.zip: holds a link" becomes "holds a link". A message
    // without the path in front, such as PhysicsFS failing to start, is passed on whole.
    return what.rfind(prefix, 0) == 0 ? what.substr(prefix.size()) : what;
  }
  return "";
}
