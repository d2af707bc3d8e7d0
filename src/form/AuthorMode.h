#pragma once
// Author mode: what a story's author sees and may do beyond playing. Off unless the
// game was started with --author or --warp.

#include "form/FileWatch.h"
#include "state/GameState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct AuthorMode {
  bool Enabled = false;
  bool OverlayShown = false;  // F3: the state inspector
  // Why each kind of choice ("Chat", "Patrols", "Events", "Ending") picked what it
  // picked last time, one line each, for the inspector.
  std::map<std::string, std::string> Picks;

  // Live reload: how the files the game read, and those of the screen on screen, were
  // on disk when it read them or last looked at them.
  FileWatch Files;
  // Checks the files just read again and gives the first thing wrong in them, in the
  // checker's words ("dial/Harbour/Nets.txt:4: error: ..."), or "" when there is none.
  // The game program hands in the content checker; without it nothing is checked.
  std::function<std::string(const std::string& root, const std::vector<std::string>& files)> CheckFiles;
  // What the check after the last reload said, for the inspector.
  std::string LastCheck;

  // The inspector's own changes to the game (app/AuthorActions.h): the flag and the
  // attribute the keys act on, and what the author changed so far, by flag or
  // attribute, so the inspector can tell the author's doing from the story's.
  std::string SelectedFlag;
  int SelectedAttribute = 0;
  std::map<std::string, bool> FlagsChanged;  // flag -> set (true) or cleared (false) by the author
  std::map<int, int64_t> AttributesNudged;   // attribute -> the author's net change

  // F8: every rectangle of the screen outlined with its target and edges (app/HotSpots.h).
  bool HotSpotsShown = false;
  int HotSpot = -1;            // the rectangle dragged last (0 the first), which Ctrl+S writes back
  int Grip = 0;                // while the mouse button is down: HotSpotGrip
  int32_t GripX = 0, GripY = 0;  // where the drag began
  CA GripFrom;                 // the rectangle as it was then
  std::string HotSpotNote;     // what the last write-back did
  // The menu file's path and lines as the screen on show was read from them: Ctrl+S
  // writes back only into the file the rectangles came from, not over a change made
  // since in another editor.
  std::string MenuReadPath;
  std::vector<std::string> MenuReadLines;

  // The event or dialogue F10 picked in the inspector, which F12 starts now.
  std::string PickedScene;
};

// How often author mode looks at the files of the screen for changes.
inline constexpr int kWatchTickMs = 250;
