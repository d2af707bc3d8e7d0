#pragma once
// A scripted player for balancing: plays the real game headless, from the main menu's
// "NewGame" through the opening, the town's places, the events and the ending, in one
// of three play styles, and notes the town after every day's settlement.

#include "state/GameState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class PlayStyle {
  // Prays and hears mass every day, keeps as many guards as the town supports while
  // the treasury allows, and answers for the town's good (prosperity, order, respect).
  Careful,
  // Only chats at the tavern and answers at random; never prays, never sees to the
  // guards.
  Careless,
  // Keeps the fewest guards the charter allows and always takes the answer that
  // brings the most coins.
  Greedy,
};

std::optional<PlayStyle> PlayStyleNamed(const std::string& name);

struct DayRecord {
  int32_t Day = 0;  // the day that begins once this settlement is done
  AT Town{};
  std::vector<std::string> Flags;  // the story flags set by then
  std::string Ending;  // the dialogue ("Ends/Thrives") of an ending that began that day
};

// A picture of the town screen at noon of a day, written as PNG.
struct TownPicture {
  int32_t Day = 1;
  std::string Path;
};

// Plays `days` days of the game in `data` with this style; the game's random source is
// seeded with `seed`. Throws GameError when the game reports a problem in its data.
std::vector<DayRecord> PlayDays(const std::string& data, PlayStyle style, int days, uint64_t seed,
                                const std::vector<TownPicture>& pictures = {});
