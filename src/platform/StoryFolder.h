#pragma once
// The folder a story's files must stay in. A story may link one of its files to
// another file of the story, but a link out of the folder (dial/Chat/Rc.txt ->
// ~/.bashrc) would let a story downloaded from someone else show or list any file of
// the player's. Every data file is read through a check against the story folder set
// here: the game's, the checker's and the playtester's.

#include "platform/TextFile.h"

#include <string>

// Sets the story folder for every read that follows (relative to the working folder;
// empty: the working folder itself). A story file (a zip, "Harbour.vellmoor") counts
// as the folder it holds: "Harbour.vellmoor/txts/Town.txt" is read from inside it.
// A story file that is refused makes every read of it fail with the refusal.
void SetStoryFolder(const std::string& folder);

// The story folder as it was set, absolute; empty before SetStoryFolder.
std::string StoryFolderPath();

// Whether `path` lies in `folder` (or is it), comparing their absolute spellings.
bool LiesIn(const std::string& path, const std::string& folder);

// Whether the story folder set is a story file.
bool StoryFolderIsArchive();

// Whether `path` names something inside the story file set as the story folder, and
// then its path inside ("txts/Town.txt"; empty for the story file itself).
bool InStoryArchive(const std::string& path, std::string& inside);

// The file `inside` the story file, for the read of `path`; throws GameError.
std::string ReadFromStoryArchive(const std::string& inside, const std::string& path, const FileLimit& limit);

// Forgets the story folder: no read is checked (the state before the first SetStoryFolder).
void ClearStoryFolder();

// Whether `path` names a file in the story folder that, through a link, is a file
// outside it. Paths that are no part of the story folder (settings, saves kept under
// the player's home) are never refused, nor are the story's own "saves/"; a file that
// does not exist is not refused here either (opening it says so).
bool LinksOutsideStory(const std::string& path);

// Throws GameError "path: links outside the story folder" when LinksOutsideStory.
void CheckInsideStory(const std::string& path);

// Throws GameError "path: links outside its folder" when the file opened from `path`
// as descriptor `fd` is, through a link, a file outside the folder `path` names (that
// folder with its own links followed). For the player's files: saves, settings, the
// text seen.
void CheckOpenedInOwnFolder(const std::string& path, int fd);

// The same check for a file already opened from `path` as descriptor `fd`: it asks
// which file was opened, so it costs one call and no link can change in between.
void CheckOpenedInsideStory(const std::string& path, int fd);
