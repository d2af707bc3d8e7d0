#include "platform/DataFolder.h"

#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/SystemFiles.h"

#include <filesystem>
#include <system_error>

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
  return Utf8FromPath(ec ? folder.lexically_normal() : real);
}

DataFolder Describe(const std::string& folder, const std::string& installed,
                    const std::string& programFolder) {
  DataFolder data;
  data.Path = Canonical(PathFromUtf8(folder));
  // Compares places, not the way the folder was chosen: a --data or working folder that leads to
  // the installed copy through a link counts too.
  data.Installed = !installed.empty() && HoldsGame(installed) &&
                   Canonical(PathFromUtf8(installed)) == data.Path && InstalledBySetup(programFolder);
  data.Writable = CanWriteIn(data.Path);
  return data;
}

// A story file is played where it lies; its saves go to the player's own folder.
DataFolder OpenStoryFile(const fs::path& file) {
  DataFolder data;
  data.Path = Utf8FromPath(fs::absolute(file).lexically_normal());
  data.StoryFile = true;
  OpenStoryArchive(data.Path);
  return data;
}

}  // namespace

bool HoldsGame(const std::string& folder) {
  std::error_code ec;
  // With the error code, a missing or unreadable path gives false instead of throwing.
  return fs::is_regular_file(PathFromUtf8(folder) / "txts/MainMenu.txt", ec);
}

std::string InstalledDataFolder(const std::string& programFolder) {
  if (programFolder.empty()) return "";
  // Worked out on the text alone, so the folder need not exist: /usr/bin gives /usr/share/vellmoor
  // by default.
  return Utf8FromPath((PathFromUtf8(programFolder) / VELLMOOR_DATA_FROM_BINDIR).lexically_normal());
}

DataFolder FindDataFolder(const std::string& chosen, const std::string& workingFolder,
                          const std::string& programFolder) {
  const std::string installed = InstalledDataFolder(programFolder);
  if (!chosen.empty()) {
    fs::path folder = PathFromUtf8(workingFolder) / PathFromUtf8(chosen);  // an absolute `chosen` stays as it is
    std::error_code ec;
    if (fs::is_regular_file(folder, ec)) return OpenStoryFile(folder);
    if (!fs::is_directory(folder, ec))
      throw GameError(DescribeFile(chosen, "the data folder given with --data is not a folder"));
    return Describe(Utf8FromPath(folder), installed, programFolder);
  }
  if (HoldsGame(workingFolder)) return Describe(workingFolder, installed, programFolder);
  if (!installed.empty() && HoldsGame(installed)) return Describe(installed, installed, programFolder);
  return Describe(workingFolder, installed, programFolder);
}
