#pragma once
// The runtimes a published story travels with: the Windows game (vellmoor.exe) and
// the browser's page. They are built once, with a release, and found beside
// vellmoor-publish, so publishing needs no compiler.

#include <string>
#include <vector>

struct Runtime {
  std::string Folder;             // where it was found; empty when it was not
  std::vector<std::string> Looked;  // the folders looked in
};

// The folder holding vellmoor.exe: beside the program (the Windows release), in its
// runtimes/windows/, or in the installed data's runtimes/windows/.
Runtime FindWindowsRuntime(const std::string& programFolder);

// The Windows zip: a folder named `name` holding vellmoor.exe and the story's files
// under data\, played by a double-click on vellmoor.exe.
void WriteWindowsZip(const std::string& zipPath, const std::string& name, const Runtime& runtime,
                     const std::string& storyFolder, const std::vector<std::string>& files);
