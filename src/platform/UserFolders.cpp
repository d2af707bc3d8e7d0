#include "platform/UserFolders.h"

#include "platform/SystemFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The XDG rule: the variable when it holds an absolute path, else HOME/fallback.
std::string XdgHome(const char* variable, const char* fallbackUnderHome) {
  const char* value = std::getenv(variable);
  if (value && value[0] == '/') return value;
  const char* home = std::getenv("HOME");
  if (home && home[0] != '\0') return std::string(home) + "/" + fallbackUnderHome;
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

std::string SavesFolder(const DataFolder& data) {
  const std::string own = data.Path + "/saves";
  if (data.Writable && !data.Installed) return own;
  const std::string user = UserDataFolder();
  // Without a home there is nowhere else; the save then reports why it failed.
  return user.empty() ? own : user + "/saves";
}
