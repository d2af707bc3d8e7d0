#include "platform/UserFolders.h"

#include "platform/GameError.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include <cctype>
#include <cstdint>
#include <cstdio>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// A relative value is no place at all: the game works in its data folder, and a
// relative home would put the player's files inside the story.
bool IsAbsolute(const char* value) { return value && value[0] == '/'; }

// The XDG rule: the variable when it holds an absolute path, else HOME/fallback; a
// relative value counts as unset.
std::string XdgHome(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  if (IsAbsolute(value)) return value;
  const char* home = std::getenv("HOME");
  if (IsAbsolute(home)) return std::string(home) + "/" + fallbackUnderHome;
  return "";
}

std::string Ours(const std::string& base) { return base.empty() ? "" : base + "/vellmoor"; }

}  // namespace

// A system with a folder of its own for them (Windows: %APPDATA%\Vellmoor) keeps
// settings and saves there; elsewhere the XDG rule decides.
std::string UserConfigFolder() {
  std::string system = SystemUserFolder();
  return system.empty() ? Ours(XdgHome("XDG_CONFIG_HOME", ".config")) : system;
}

std::string UserDataFolder() {
  std::string system = SystemUserFolder();
  return system.empty() ? Ours(XdgHome("XDG_DATA_HOME", ".local/share")) : system;
}

std::string UserSettingsFile() {
  const std::string folder = UserConfigFolder();
  return folder.empty() ? "" : folder + "/settings";
}

bool MakeFolders(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(PathFromUtf8(folder), ec);
  return !ec && std::filesystem::is_directory(PathFromUtf8(folder), ec);
}

std::string SeenTextFile(const DataFolder& data) {
  const std::string user = UserDataFolder();
  if (user.empty()) return "";
  // A story file is the same story wherever it lies (downloaded, then added to the
  // library): what the player saw of it is kept by its id.
  if (data.StoryFile) return user + "/seen/stories/" + StoryFileId(data) + ".txt";
  uint32_t hash = 2166136261u;  // FNV-1a of the path
  for (unsigned char c : data.Path) {
    hash ^= c;
    hash *= 16777619u;
  }
  std::string name = Utf8FromPath(PathFromUtf8(data.Path).filename());
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  char suffix[16];
  std::snprintf(suffix, sizeof suffix, "-%08x.txt", hash);
  return user + "/seen/" + (name.empty() ? "story" : name) + suffix;
}

void MakeSavesFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (folder.empty() || fs::is_directory(PathFromUtf8(folder), ec)) return;
  const std::string story = StoryFolderPath();
  if (!story.empty() && LiesIn(folder, story) && !fs::is_directory(PathFromUtf8(story), ec))
    FailFile(folder, "cannot be made: the story folder " + story +
                         " is gone (moved or deleted while the game was playing)");
  fs::create_directories(PathFromUtf8(folder), ec);
  if (ec) FailFile(folder, "cannot be made: " + WriteFailureCause(ec.value()));
}

std::string IgnoredHomeNotice(const DataFolder& data) {
  // A system with its own folder for the player's files never reads HOME or XDG.
  if (!SystemUserFolder().empty()) return "";
  std::string ignored;
  for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"}) {
    const char* value = std::getenv(variable);
    if (!value || value[0] == '\0' || IsAbsolute(value)) continue;
    ignored += (ignored.empty() ? "" : ", ") + std::string(variable) + "=\"" + value + "\"";
  }
  if (ignored.empty()) return "";
  const std::string settings = UserSettingsFile();
  return "ignoring " + ignored + " (not an absolute path): settings " +
         (settings.empty() ? "are not kept between runs" : "are kept in " + settings) + "; saves go to " +
         SavesFolder(data);
}

std::string StoryFileId(const DataFolder& data) {
  if (!data.StoryId.empty()) return data.StoryId;
  // A story file without an id of its own: its file name, in the letters an id may have.
  std::string id = Utf8FromPath(PathFromUtf8(data.Path).stem());
  for (char& c : id)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') c = '-';
  return id.empty() || id[0] == '.' ? "story" + id : id;
}

SavesPlace ChooseSavesFolder(const DataFolder& data, bool (*canWriteIn)(const std::string&)) {
  const std::string user = UserDataFolder();
  // A story file is never written: its saves go to the player's folder for its id.
  if (data.StoryFile) return {user.empty() ? "" : user + "/stories/" + StoryFileId(data), ""};
  const std::string own = data.Path + "/saves";
  std::error_code ec;
  const bool barred = std::filesystem::is_directory(PathFromUtf8(own), ec) && !canWriteIn(own);
  if (data.Writable && !data.Installed && !barred) return {own, ""};
  // Without a home there is nowhere else; the save then reports why it failed.
  if (user.empty()) return {own, ""};
  return {user + "/saves", data.Writable && !data.Installed ? own : ""};
}

std::string SavesFolder(const DataFolder& data) { return ChooseSavesFolder(data).Folder; }

std::string SavesPlaceNotice(const SavesPlace& place) {
  if (place.Barred.empty()) return "";
  return "the folder " + place.Barred + " cannot be written: saves go to " + place.Folder;
}

bool IsStoryName(const std::string& text) {
  if (text.empty() || text == "." || text == "..") return false;
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '.' && c != '-') return false;
  return true;
}

std::string PlayersLibraryFolder() {
  const std::string user = UserDataFolder();
  return user.empty() ? "" : user + "/stories";
}

namespace {

// "1280x720" in its form; the options check its numbers as for any --window.
bool IsWindowSize(const std::string& value) {
  const size_t x = value.find('x');
  if (x == std::string::npos) return false;
  auto digits = [](const std::string& part) {
    return !part.empty() && part.size() <= 5 && part.find_first_not_of("0123456789") == std::string::npos;
  };
  return digits(value.substr(0, x)) && digits(value.substr(x + 1));
}

// A story file named ID.vellmoor directly in the library folder, spelt with "/" as
// the game spells the path it makes.
bool IsLibraryStoryFile(const std::string& path, const std::string& library) {
  if (library.empty() || path.size() <= library.size() + 1 || path.compare(0, library.size(), library) != 0 ||
      path[library.size()] != '/')
    return false;
  const std::string name = path.substr(library.size() + 1);
  const std::string extension = kStoryFileExtension;
  if (name.size() <= extension.size() || name.compare(name.size() - extension.size(), extension.size(), extension) != 0)
    return false;
  return IsStoryName(name.substr(0, name.size() - extension.size()));
}

}  // namespace

std::optional<std::vector<std::string>> ArgumentsToStartAgain(const std::vector<std::string>& args,
                                                              const std::string& library) {
  size_t at = 0;
  if (args.size() >= 2 && args[0] == "--data") {
    if (!IsLibraryStoryFile(args[1], library)) return std::nullopt;
    at = 2;
  }
  if (args.size() == at + 2 && args[at] == "--window" && IsWindowSize(args[at + 1])) at += 2;
  if (at != args.size()) return std::nullopt;
  return args;
}
