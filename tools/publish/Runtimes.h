#pragma once
// The runtimes a published story travels with: the Windows game (vellmoor.exe) and
// the browser's page. They are built once, with a release, and found beside
// vellmoor-publish, so publishing needs no compiler.

#include <string>
#include <vector>

struct Runtime {
  std::string Folder;             // where it was found; empty when it was not
  std::vector<std::string> Looked;  // the folders looked in
  std::string Lacks;              // a file a runtime found there lacks ("vellmoor.wasm")
};

// The folder holding vellmoor.exe: beside the program (the Windows release), in its
// runtimes/windows/, or in the installed data's runtimes/windows/.
Runtime FindWindowsRuntime(const std::string& programFolder);

// The Windows zip: a folder named `name` holding vellmoor.exe and the story's files
// under data\, played by a double-click on vellmoor.exe.
void WriteWindowsZip(const std::string& zipPath, const std::string& name, const Runtime& runtime,
                     const std::string& storyFolder, const std::vector<std::string>& files);

// The files of the browser's runtime (tools/build-web.sh's dist/web-runtime/): the
// page, which plays the story file beside it named story.vellmoor, the game's
// WebAssembly and script, and the faces for a story without its own.
extern const char* const kWebRuntimeFiles[7];

// The folder holding the browser's runtime: runtimes/web beside the program (the
// Windows release) or in the installed data (`cmake --install`). A folder with the
// page but not all of its files is named with the first file it lacks.
Runtime FindWebRuntime(const std::string& programFolder);

// Whether the first menu of a page needs a story's file ("txts/Menu.txt") before it is
// painted: the texts, the faces, the music's lists and the pictures every menu draws
// with. The page fetches the rest after the menu shows, and each track
// (IsMusicTrack) when it is first played.
bool NeededByFirstMenu(const std::string& file);
bool IsMusicTrack(const std::string& file);

// The web zip: the runtime's files at its root, the page titled `title` (the title
// and the heading of its cover), and the story in parts: story.vellmoor with the files
// (of `storyFolder`) the first menu needs, story-rest.vellmoor with the rest but the
// music, named in the page, and the music as loose files (soundtrack/NAME.ogg). A
// page with nowhere to name the rest (an older runtime's) gets the whole `storyFile`
// as story.vellmoor.
void WriteWebZip(const std::string& zipPath, const std::string& title, const Runtime& runtime,
                 const std::string& storyFile, const std::string& storyFolder, const std::vector<std::string>& files);

// The runtime's page with `title` (in UTF-8) as its title and its cover's heading;
// throws GameError naming `pagePath` when the page has neither.
std::string TitledPage(const std::string& page, const std::string& title, const std::string& pagePath);
