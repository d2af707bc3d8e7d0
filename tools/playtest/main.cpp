// vellmoor-playtest [FOLDER] [--games N] [--seed S] [--days D]: random headless games.
#include "Playtest.h"
#include "platform/StandardStreams.h"
#include "platform/StopSignals.h"

#include "platform/SystemFiles.h"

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
  const std::string home = MakeTemporaryFolder("vellmoor-playtest-home-");
  const bool made = !home.empty();
  if (made) {
    SetEnvironment("XDG_CONFIG_HOME", home);
    SetEnvironment("XDG_DATA_HOME", home);
  }
  Utf8Arguments args(argc, argv);
  int status = 1;
  // An exception that left main would end the program without unwinding, and so
  // without removing the games' saves folder or this home; a playtest stopped in the
  // middle of a game (SIGTERM) is the likeliest to meet one.
  try {
    status = RunPlaytest(args.Count(), args.Values(), std::cout);
  } catch (const std::exception& e) {
    std::cerr << "vellmoor-playtest: " << e.what() << "\n";
  }
  if (made) fs::remove_all(PathFromUtf8(home), ec);
  return status;
}
