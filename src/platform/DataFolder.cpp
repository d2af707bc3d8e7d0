#include "platform/DataFolder.h"

#include "platform/GameError.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#ifndef VELLMOOR_DATA_FROM_BINDIR
#define VELLMOOR_DATA_FROM_BINDIR "../share/vellmoor"
#endif

namespace fs = std::filesystem;

namespace {

// The folder with "." and ".." resolved and links followed, so that two spellings of
// one folder compare equal; the lexical form when it does not exist.
std::string Canonical(const fs::path& folder) {
  std::error_code ec;
  fs::path real = fs::canonical(folder, ec);
  return (ec ? folder.lexically_normal() : real).string();
}

DataFolder Describe(const std::string& folder, const std::string& installed) {
  DataFolder data;
  data.Path = Canonical(folder);
  data.Installed = !installed.empty() && HoldsGame(installed) && Canonical(installed) == data.Path;
  data.Writable = access(data.Path.c_str(), W_OK) == 0;
  return data;
}

}  // namespace

bool HoldsGame(const std::string& folder) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(folder) / "txts/MainMenu.txt", ec);
}

std::string InstalledDataFolder(const std::string& programFolder) {
  if (programFolder.empty()) return "";
  return (fs::path(programFolder) / VELLMOOR_DATA_FROM_BINDIR).lexically_normal().string();
}

DataFolder FindDataFolder(const std::string& chosen, const std::string& workingFolder,
                          const std::string& programFolder) {
  const std::string installed = InstalledDataFolder(programFolder);
  if (!chosen.empty()) {
    fs::path folder = fs::path(workingFolder) / chosen;  // an absolute `chosen` stays as it is
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
      throw GameError(DescribeFile(chosen, "the data folder given with --data is not a folder"));
    return Describe(folder.string(), installed);
  }
  if (HoldsGame(workingFolder)) return Describe(workingFolder, installed);
  if (!installed.empty() && HoldsGame(installed)) return Describe(installed, installed);
  return Describe(workingFolder, installed);
}

std::string ProgramFolder() {
#ifdef __EMSCRIPTEN__
  // The page's file system has no program file: the build puts the data where an
  // installed game would find it from this folder.
  return "/game/bin";
#endif
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "" : program.parent_path().string();
}
