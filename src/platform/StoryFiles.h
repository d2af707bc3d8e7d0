#pragma once
// Asking what a story holds: whether a file or folder is there and what a folder
// lists. A story folder on disk and a story file (platform/StoryFolder.h) answer
// alike, so the game, the checker, the playtester and the economy tool ask here
// rather than of the file system. Reading is ReadFileBytes (platform/TextFile.h).

#include <string>
#include <vector>

// Whether `path` is a regular file (followed through links on disk).
bool StoryFileExists(const std::string& path);

// Whether `path` is a folder.
bool StoryFolderExists(const std::string& path);

// Whether anything is there at `path`.
bool StoryPathExists(const std::string& path);

// The names in the folder (files and folders), sorted; none when it is no folder.
std::vector<std::string> StoryFolderNames(const std::string& folder);

// The regular files below the folder, at any depth, as paths relative to it with "/"
// between their parts ("Chat/Smith.txt"), sorted.
std::vector<std::string> StoryFilesUnder(const std::string& folder);

// Why a tool cannot take `path` as a story: empty for a folder, or for a story file
// (named .vellmoor or .zip) that opens (it is then open for the reads that follow); else what is wrong, without
// the path ("no such folder", "is not a story file, or it is cut short (...)").
std::string StoryFolderProblem(const std::string& path);
