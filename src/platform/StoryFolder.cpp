#include "platform/StoryFolder.h"

#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/SystemFiles.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder as the story names it and with every link followed: a path is in the
// story when it lies under either spelling.
struct Confinement {
  fs::path Named, Real;
  bool Archive = false;     // a story file: every path under it is read from the zip
  std::string Refusal{};    // why that story file could not be opened
};

Confinement& Story() {
  static Confinement story;
  return story;
}

// `inner` relative to `base` when it lies under it; empty otherwise.
fs::path Under(const fs::path& inner, const fs::path& base) {
  fs::path relative = inner.lexically_relative(base);
  if (relative.empty() || *relative.begin() == "..") return {};
  return relative;
}

}  // namespace

void SetStoryFolder(const std::string& folder) {
  std::error_code ec;
  fs::path named = fs::absolute(folder.empty() ? fs::path(".") : PathFromUtf8(folder), ec).lexically_normal();
  if (ec) return;
  if (fs::is_regular_file(named, ec)) {
    Story() = {named, named, true, ""};
    const std::string file = Utf8FromPath(named);
    // The story file open already, however it was spelt (Windows turns "/" into "\\"
    // here), stays open with the parts added to it.
    const std::string& open = OpenStoryArchivePath();
    if (!open.empty() && (open == file || fs::absolute(PathFromUtf8(open), ec).lexically_normal() == named)) return;
    try {
      OpenStoryArchive(file);
    } catch (const GameError& e) {
      Story().Refusal = e.what();  // every read of it says why
    }
    return;
  }
  // Spelt as the checks below see an opened file; a folder not made yet is followed
  // as far as it exists.
  const std::string real = RealPath(Utf8FromPath(named));
  if (!real.empty()) {
    Story() = {named, PathFromUtf8(real)};
    return;
  }
  fs::path partly = fs::weakly_canonical(named, ec);
  Story() = {named, ec ? named : partly};
}

void ClearStoryFolder() { Story() = {}; }

bool StoryFolderIsArchive() { return Story().Archive; }

bool InStoryArchive(const std::string& path, std::string& inside) {
  const Confinement& story = Story();
  if (!story.Archive) return false;
  std::error_code ec;
  fs::path absolute = fs::absolute(PathFromUtf8(path.empty() ? "." : path), ec).lexically_normal();
  if (ec) return false;
  if (absolute == story.Named) {
    inside.clear();
    return true;
  }
  fs::path relative = Under(absolute, story.Named);
  if (relative.empty()) return false;
  inside = GenericUtf8(relative);
  return true;
}

std::string ReadFromStoryArchive(const std::string& inside, const std::string& path, const FileLimit& limit) {
  if (!Story().Refusal.empty()) throw GameError(Story().Refusal);
  return ReadArchiveFile(inside, path, limit);
}

std::string StoryFolderPath() { return Utf8FromPath(Story().Named); }

bool LiesIn(const std::string& path, const std::string& folder) {
  std::error_code ec;
  fs::path inner = fs::absolute(PathFromUtf8(path.empty() ? "." : path), ec).lexically_normal();
  fs::path outer = fs::absolute(PathFromUtf8(folder.empty() ? "." : folder), ec).lexically_normal();
  return !Under(inner, outer).empty();
}

namespace {

// Whether the path, as named, is a file the story folder holds (and not one of the
// game's own saves, wherever the player keeps them).
bool NamesStoryFile(const std::string& path) {
  const Confinement& story = Story();
  if (story.Named.empty() || path.empty()) return false;
  std::error_code ec;
  fs::path absolute = fs::absolute(PathFromUtf8(path), ec).lexically_normal();
  if (ec) return false;
  fs::path relative = Under(absolute, story.Named);
  if (relative.empty()) relative = Under(absolute, story.Real);
  return !relative.empty() && *relative.begin() != "saves";
}

bool RealFileOutside(const fs::path& real) { return Under(real, Story().Real).empty(); }

}  // namespace

bool LinksOutsideStory(const std::string& path) {
  if (Story().Archive || !NamesStoryFile(path)) return false;  // a story file was refused at once for a link
  const std::string real = RealPath(path);
  return !real.empty() && RealFileOutside(PathFromUtf8(real));
}

void CheckInsideStory(const std::string& path) {
  if (LinksOutsideStory(path)) FailFile(path, "links outside the story folder");
}

void CheckOpenedInOwnFolder(const std::string& path, int fd) {
  std::error_code ec;
  const fs::path named = fs::absolute(PathFromUtf8(path), ec);
  if (ec) return;
  std::string real = OpenedFilePath(fd);
  if (real.empty()) real = RealPath(path);
  const std::string folder = RealPath(Utf8FromPath(named.parent_path()));
  if (real.empty() || folder.empty()) return;  // the system cannot tell: nothing to compare
  if (Under(PathFromUtf8(real), PathFromUtf8(folder)).empty()) FailFile(path, "links outside its folder; refused");
}

void CheckOpenedInsideStory(const std::string& path, int fd) {
  if (!NamesStoryFile(path)) return;
  // The file as opened, in one call: following every link of the path again would
  // cost a readlink per folder on every read, thousands a game in a playtest.
  const std::string real = OpenedFilePath(fd);
  if (!real.empty()) {
    if (RealFileOutside(PathFromUtf8(real))) FailFile(path, "links outside the story folder");
    return;
  }
  CheckInsideStory(path);
}
