#pragma once
// The town speaks between scenes: "txts/TownVoices.txt" holds on its first line the
// minutes of town time between two voices (1 to 1440), then pairs of lines, a
// requirement and what is heard ("A fishwife: Eels! Fresh eels!"). When that many
// minutes have passed in the town since the last voice, the clock says the next line
// of the list whose requirement holds, going round the list in order, and the town
// shows it for a few seconds; it needs no click. Without the file the town is silent.

#include "state/TownVoices.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr const char* kTownVoicesFile = "txts/TownVoices.txt";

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
