#include "platform/StoryFolder.h"

#include "platform/GameError.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The folder as the story names it and with every link followed: a path is in the
// story when it lies under either spelling.
struct Confinement {
  fs::path Named, Real;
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
  fs::path named = fs::absolute(folder.empty() ? fs::path(".") : fs::path(folder), ec).lexically_normal();
  if (ec) return;
  fs::path real = fs::weakly_canonical(named, ec);
  Story() = {named, ec ? named : real};
}

void ClearStoryFolder() { Story() = {}; }

std::string StoryFolderPath() { return Story().Named.string(); }

bool LiesIn(const std::string& path, const std::string& folder) {
  std::error_code ec;
  fs::path inner = fs::absolute(path.empty() ? "." : path, ec).lexically_normal();
  fs::path outer = fs::absolute(folder.empty() ? "." : folder, ec).lexically_normal();
  return !Under(inner, outer).empty();
}

bool LinksOutsideStory(const std::string& path) {
  const Confinement& story = Story();
  if (story.Named.empty() || path.empty()) return false;
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec).lexically_normal();
  if (ec) return false;
  fs::path relative = Under(absolute, story.Named);
  if (relative.empty()) relative = Under(absolute, story.Real);
  if (relative.empty()) return false;  // not a file of the story
  if (*relative.begin() == "saves") return false;  // the game's own, wherever the player keeps it
  fs::path target = fs::canonical(absolute, ec);
  if (ec) return false;
  return Under(target, story.Real).empty();
}

void CheckInsideStory(const std::string& path) {
  if (LinksOutsideStory(path)) FailFile(path, "links outside the story folder");
}
