#include "platform/StoryFolder.h"

#include "platform/GameError.h"

#include <filesystem>
#include <system_error>

#ifdef __linux__
#include <unistd.h>
#endif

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

namespace {

// Whether the path, as named, is a file the story folder holds (and not one of the
// game's own saves, wherever the player keeps them).
bool NamesStoryFile(const std::string& path) {
  const Confinement& story = Story();
  if (story.Named.empty() || path.empty()) return false;
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec).lexically_normal();
  if (ec) return false;
  fs::path relative = Under(absolute, story.Named);
  if (relative.empty()) relative = Under(absolute, story.Real);
  return !relative.empty() && *relative.begin() != "saves";
}

bool RealFileOutside(const fs::path& real) { return Under(real, Story().Real).empty(); }

}  // namespace

bool LinksOutsideStory(const std::string& path) {
  if (!NamesStoryFile(path)) return false;
  std::error_code ec;
  fs::path real = fs::canonical(path, ec);
  return !ec && RealFileOutside(real);
}

void CheckInsideStory(const std::string& path) {
  if (LinksOutsideStory(path)) FailFile(path, "links outside the story folder");
}

void CheckOpenedInsideStory(const std::string& path, int fd) {
  if (!NamesStoryFile(path)) return;
#ifdef __linux__
  // The file as opened, in one call: following every link of the path again would
  // cost a readlink per folder on every read, thousands a game in a playtest.
  char real[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), real, sizeof real);
  if (n > 0 && static_cast<size_t>(n) < sizeof real && real[0] == '/') {
    if (RealFileOutside(fs::path(std::string(real, static_cast<size_t>(n)))))
      FailFile(path, "links outside the story folder");
    return;
  }
#endif
  (void)fd;
  CheckInsideStory(path);
}
