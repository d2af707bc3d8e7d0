#pragma once
// The player's library of stories: the story the game ships with, the story files
// installed beside it (the data folder's "stories/"), and the story files the player
// added, kept in "stories/" under the player's data folder (the folders in there are
// the saves of each story, by id). With more than the shipped story the game starts
// with the Stories screen (menus/StoriesScreen.h); with that story alone it starts as
// it always did.

#include "dialogue/Endings.h"
#include "platform/Picture.h"
#include "platform/UserFolders.h"  // PlayersLibraryFolder

#include <string>
#include <vector>

struct LibraryEntry {
  std::string Path;        // the story folder or story file, absolute
  bool StoryFile = false;  // a .vellmoor file, not the shipped folder
  std::string Title, Author, Id, Version;  // from txts/Story.txt; Title falls back to the file's name
  Picture MenuPicture;     // images/MainMenu.jpg; empty when it cannot be read
  EndingsSeenCount Endings;  // 0 of 0 for a story without its list of endings
  std::string Problem;     // why the story cannot be played ("path: what"); empty when it can
};

struct LibraryPlaces {
  std::string Shipped;    // the data folder found without --data; empty when it holds no game
  std::string Installed;  // story files installed with the game
  std::string Added;      // the player's library folder; empty without a home
};

// "stories" in a data folder: the story files installed with the game.
std::string InstalledStoriesFolder(const std::string& shipped);

// Whether the installed or the added folder holds any story file: a cheap look, so a
// game with the shipped story alone starts without reading more.
bool HoldsStoryFiles(const LibraryPlaces& places);

// Every story of the library, the shipped one first, then the installed and the added
// story files, each group by title. A story file that has the id and version of one
// listed before it is the same story and is left out. A story file that cannot be
// read is listed with its Problem.
std::vector<LibraryEntry> ListLibrary(const LibraryPlaces& places);

// One entry, read from the folder or story file at `path`.
LibraryEntry ReadLibraryEntry(const std::string& path, bool storyFile);

// Copies the story file at `file` into the library folder `library` (made when
// missing) as "ID.vellmoor", ID being the story's id (else its file name made into
// one), replacing an earlier copy of the same story. A file the game would refuse to
// play is refused here with the same words ("file: what"), and so is one that holds no
// story (no txts/MainMenu.txt); nothing is written then. Throws GameError; gives the
// path of the copy.
std::string AddToLibrary(const std::string& file, const std::string& library);
