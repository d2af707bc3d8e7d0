#pragma once
// A start straight into one dialogue, for authors testing a scene: from a save slot
// or a new game's opening town, then with the given story flags, attributes and time.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

struct WarpPlan {
  std::string Dialogue;                              // as a list names it: "Chat/Smith"
  std::vector<std::string> Flags;                    // story flags to set
  std::vector<std::pair<int, int32_t>> Attributes;   // attribute index, value
  std::optional<int32_t> Minutes;                    // GameTime
  std::optional<int32_t> Slot;                       // a save slot (1..3) to start from
};
