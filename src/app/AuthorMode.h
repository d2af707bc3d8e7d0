#pragma once
// Author mode: what a story's author sees and may do beyond playing. Off unless the
// game was started with --author or --warp.

#include <map>
#include <string>

struct AuthorMode {
  bool Enabled = false;
  bool OverlayShown = false;  // F3: the state inspector
  // Why each kind of choice ("Chat", "Patrols", "Events", "Ending") picked what it
  // picked last time, one line each, for the inspector.
  std::map<std::string, std::string> Picks;
};

