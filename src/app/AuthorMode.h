#pragma once
// Author mode: what a story's author sees and may do beyond playing. Off unless the
// game was started with --author or --warp.

#include <map>
#include <string>

struct AuthorMode {
  bool Enabled = false;
  bool OverlayShown = false;  // F3: the state inspector
  bool FastClock = false;     // F6: the game clock ten times faster
  // Why each kind of choice ("Chat", "Patrols", "Events", "Ending") picked what it
  // picked last time, one line each, for the inspector.
  std::map<std::string, std::string> Picks;
};

// The game clock's tick in milliseconds: 250 normally, 25 when fast.
inline constexpr int kClockTickMs = 250;
inline constexpr int kFastClockTickMs = 25;
