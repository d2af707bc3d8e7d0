#pragma once
// The town speaks between scenes: "txts/TownVoices.txt" holds on its first line the
// minutes of town time between two voices (1 to 1440), then pairs of lines, a
// requirement and what is heard ("A fishwife: Eels! Fresh eels!"). When that many
// minutes have passed in the town since the last voice, the clock says the next line
// of the list whose requirement holds, going round the list in order, and the town
// shows it for a few seconds; it needs no click. Without the file the town is silent.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kTownVoicesFile = "txts/TownVoices.txt";
// How long a voice stays on the town screen, in game minutes (a tick each): 4 s.
inline constexpr int32_t kVoiceMinutes = 16;

struct TownVoice {
  std::string Requirement;
  std::string Text;
  int32_t Line = 0;  // the requirement's line
};

struct TownVoiceList {
  int32_t Minutes = 0;
  std::vector<TownVoice> Voices;
};

// One fault of the list, at its line; the faulty voice is left out.
struct TownVoiceProblem {
  int32_t Line;
  std::string What;
  std::string Text;
};

// Reads the list, noting every fault in `problems`.
TownVoiceList ReadTownVoices(const std::vector<std::string>& lines, std::vector<TownVoiceProblem>& problems);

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
