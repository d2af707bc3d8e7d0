#include "platform/UserFolders.h"

#include "platform/GameError.h"
#include "platform/StoryFolder.h"
#include "platform/TextFile.h"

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

std::string UserConfigFolder() { return Ours(XdgHome("XDG_CONFIG_HOME", ".config")); }

std::string UserDataFolder() { return Ours(XdgHome("XDG_DATA_HOME", ".local/share")); }

std::string UserSettingsFile() {
  const std::string folder = UserConfigFolder();
  return folder.empty() ? "" : folder + "/settings";
}

bool MakeFolders(const std::string& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  return !ec && std::filesystem::is_directory(folder, ec);
}

void MakeSavesFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (folder.empty() || fs::is_directory(folder, ec)) return;
  const std::string story = StoryFolderPath();
  if (!story.empty() && LiesIn(folder, story) && !fs::is_directory(story, ec))
    FailFile(folder, "cannot be made: the story folder " + story +
                         " is gone (moved or deleted while the game was playing)");
  fs::create_directories(folder, ec);
  if (ec) FailFile(folder, "cannot be made: " + WriteFailureCause(ec.value()));
}

std::string IgnoredHomeNotice(const DataFolder& data) {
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

std::string SavesFolder(const DataFolder& data) {
  const std::string own = data.Path + "/saves";
  if (data.Writable && !data.Installed) return own;
  const std::string user = UserDataFolder();
  // Without a home there is nowhere else; the save then reports why it failed.
  return user.empty() ? own : user + "/saves";
}
