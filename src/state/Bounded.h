#pragma once
// Arithmetic the town's numbers can bear. The actions, the daily settlement and the
// dice table change attributes by plain sums; a story or a command line can start an
// attribute at the very edge of 32 bits, so those sums stop at the bounds instead of
// wrapping round to the other end. (A dialogue's closing effects keep their own
// 32-bit arithmetic.) The clock, for its part, refuses to start where a century of
// play would carry it past 32 bits.

#include <algorithm>
#include <cstdint>
#include <limits>

// value + change, held at the bounds of int32_t.
inline int32_t SaturatedAdd(int32_t value, int64_t change) {
  constexpr int64_t kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
  // Any change beyond twice the range ends at a bound anyway; held there, the sum
  // below cannot overflow 64 bits.
  change = std::clamp<int64_t>(change, 2 * kLow, 2 * kHigh);
  return static_cast<int32_t>(std::clamp<int64_t>(value + change, kLow, kHigh));
}

// A 64-bit result stored in 32 bits, held at the bounds.
inline int32_t Saturated32(int64_t value) { return SaturatedAdd(0, value); }

// The latest game minute a game may start from or be loaded at: a century of play
// (36,525 days of 1440 minutes) after it, the clock still fits in 32 bits.
constexpr int32_t kLatestStartMinute = std::numeric_limits<int32_t>::max() - 36525 * 1440;

// The latest day counter a slot may hold: the day of that minute.
constexpr int32_t kLatestStartDay = kLatestStartMinute / 1440 + 1;
