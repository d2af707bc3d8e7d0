#pragma once
// What the town is saying between scenes, as the game keeps it (the list and its
// reading are town/TownVoices.h).

#include <cstddef>
#include <cstdint>
#include <string>

// How long a voice stays on the town screen, in game minutes (a tick each): 4 s.
inline constexpr int32_t kVoiceMinutes = 16;

// What the town is saying, and since when.
struct TownVoiceState {
  std::string Text;       // the voice on screen; empty when none
  int32_t SaidAt = 0;     // the minute the last voice was said (or the game began)
  size_t Next = 0;        // where the round of the list goes on
  bool ReportShown = false;  // a broken list is reported once until it is mended
  bool Showing(int32_t gameTime) const { return !Text.empty() && gameTime < SaidAt + kVoiceMinutes; }
  void Reset(int32_t gameTime) {
    Text.clear();
    SaidAt = gameTime;
    Next = 0;
  }
};
