#pragma once
// The game's command line. Every switch is one row of the table in Options.cpp, which
// both parses the arguments and writes `--help`, so the two never disagree.

#include "form/Warp.h"

#include <string>
#include <vector>

// What the command line asked for. A new switch adds its field here and its row to the
// table in Options.cpp.
struct LaunchOptions {
  bool ShowHelp = false;
  bool ShowVersion = false;
  std::string DataFolder;  // --data: the folder to play from; empty: found as usual
  std::string AddStory;    // --add: a story file to copy into the player's library first
  bool Author = false;  // author mode: F3, F5, F6 (implied by --warp)
  WarpPlan Warp;        // a start in one dialogue; no warp when Warp.Dialogue is empty
  int WindowWidth = 0, WindowHeight = 0;  // --window WxH; 0 × 0: full screen
};

// A command line the game cannot follow; main prints the message and exits with 2.
struct OptionError {
  std::string Message;
};

// Reads the arguments after the program name; throws OptionError on an unknown switch,
// a missing value or a value the switch refuses.
LaunchOptions ParseOptions(const std::vector<std::string>& args);

// The `--help` text: usage and one line for every switch of the table.
std::string HelpText();

// "vellmoor VERSION", for `--version`.
std::string VersionText();
