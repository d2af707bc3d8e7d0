// vellmoor-playtest [FOLDER] [--games N] [--seed S] [--days D]: random headless games.
#include "Playtest.h"
#include "platform/StandardStreams.h"
#include "platform/StopSignals.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

// The games keep their saves in a temporary folder of their own; whatever else the game
// might write for a player (settings, a saves folder of its choosing) goes to a
// temporary home as well, so a playtest never touches the player's files.
int main(int argc, char** argv) {
  EnsureStandardDescriptors();
  CatchStopSignals();  // a stopped playtest still removes its temporary folders
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string home = (fs::temp_directory_path(ec) / "vellmoor-playtest-home-XXXXXX").string();
  const bool made = mkdtemp(home.data()) != nullptr;
  if (made) {
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
  }
  const int status = RunPlaytest(argc, argv, std::cout);
  if (made) fs::remove_all(home, ec);
  return status;
}
