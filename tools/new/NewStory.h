#pragma once
// vellmoor-new: a small story of one's own to start from. It writes every file a story
// needs, and the button picture that has the game draw the menus' buttons, with plain
// coloured pictures painted by the game's own canvas: a harbour town with one place,
// two opening scenes, a chat, an event, an ending and the credits. It passes the
// checker (--strict) and plays to its ending; the README's "Your first story" walks
// through it.

#include <ostream>
#include <string>
#include <vector>

// Writes the story into `folder`, which is made when missing and must not hold a story
// yet (txts/MainMenu.txt). `tune` is an Ogg file to play as its music; empty leaves the
// playlists naming a track the author still has to add. Returns the files written,
// relative to the folder; throws GameError when one cannot be written.
std::vector<std::string> WriteNewStory(const std::string& folder, const std::string& tune);

// The game's own tune to start with, from the installed game's data or the source
// tree it was built from; empty when neither is there.
std::string GameTune();

// The program: vellmoor-new FOLDER; returns the exit code (2 for a bad command line or
// a folder that holds a story already, 1 when a file cannot be written).
int RunNew(int argc, const char* const* argv, std::ostream& out);
