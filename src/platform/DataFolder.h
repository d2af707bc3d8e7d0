#pragma once
// Which folder the game plays from. A source tree, a folder of the player's own story
// and an installed copy are all found the same way, and the game then works inside the
// chosen folder exactly as it does in a source tree.

#include <string>

struct DataFolder {
  std::string Path;         // absolute
  bool Installed = false;   // the copy installed with the program: never written
  bool Writable = false;    // the player may write in it
  bool StoryFile = false;   // a story file (.vellmoor): read in place, never written
  std::string StoryId{};    // the story's id= (txts/Story.txt), which names its saves' folder
};

// Whether a folder holds a game: it has "txts/MainMenu.txt".
bool HoldsGame(const std::string& folder);

// The data folder, in this order: the folder given with --data (`chosen`, relative to
// the working folder; it must exist; a story file is opened, and refused when it could
// harm the player), else the working folder when it holds a game,
// else the installed data folder found relative to the program's own folder, else the
// working folder (the game then reports what it misses, as it always did). Throws
// GameError naming a --data folder that is neither a folder nor a story file.
DataFolder FindDataFolder(const std::string& chosen, const std::string& workingFolder,
                          const std::string& programFolder);

// Where the installed data lies for a program in `programFolder` (bin/ → share/vellmoor,
// as the build installs them), so a prefix that is moved as a whole still works.
std::string InstalledDataFolder(const std::string& programFolder);

// The folder holding the running program; empty when the system does not say.
std::string ProgramFolder();
