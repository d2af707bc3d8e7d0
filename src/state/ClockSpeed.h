#pragma once
// How fast the game clock runs in the town. At the normal speed a tick of the clock
// timer is one game minute every quarter second. The faster speeds and the rest until
// morning count the very same minutes (each with its settlement, ending check and
// event roll), only more of them per second of play, so a game played fast ends in
// the state it would have reached at the normal speed.

#include <cstdint>

inline constexpr int32_t kNormalTickMs = 250;  // one game minute at 1×
inline constexpr int32_t kFastTickMs = 50;     // the timer's period at 3× and 10×
inline constexpr int32_t kRestTickMs = 25;     // and while resting until morning
inline constexpr int32_t kRestMinutesPerTick = 20;
inline constexpr int32_t kMorningMinute = 6 * 60;  // the rest ends at 06:00

inline constexpr int32_t kNoNight = -1;

// The night that ends at the next 06:00: 0 for the one before day 1's morning, 1 for
// the night after day 1, and so on. The day before a night has its number too.
int32_t NightOf(int32_t gameTime);

// The speeds the player can choose, slowest first.
inline constexpr int32_t kClockSpeeds[] = {1, 3, 10};

struct ClockSpeed {
  int32_t Factor = 1;    // 1, 3 or 10
  bool Resting = false;  // running to the next 06:00
  // Game time owed at a fast speed, in milliseconds of normal play: 3× owes 150 ms of
  // play per 50 ms tick, so three minutes fall due in every five ticks.
  int32_t OwedMs = 0;
  // The night the player chose to watch by picking a speed in it (NightOf); a story
  // that rests its nights by itself leaves that one alone.
  int32_t WatchedNight = kNoNight;

  // The timer's period for the current choice.
  int32_t IntervalMs() const;
  // How many game minutes the tick that just fired counts (none, now and then, at 3×).
  int32_t MinutesThisTick();
};

// The speed a step up (+1) or down (-1) from `factor`, held at the ends of the list.
int32_t NextClockSpeed(int32_t factor, int step);
