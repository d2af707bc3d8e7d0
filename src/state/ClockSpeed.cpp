/*
 * Turns the chosen speed into a timer period and whole game minutes per tick, carrying fractions
 * over in OwedMs.
 */
#include "state/ClockSpeed.h"

#include <algorithm>
#include <iterator>

int32_t ClockSpeed::IntervalMs() const {
  if (Resting) return kRestTickMs;
  return Factor == 1 ? kNormalTickMs : kFastTickMs;
}

int32_t ClockSpeed::MinutesThisTick() {
  if (Resting) return kRestMinutesPerTick;
  if (Factor == 1) return 1;
  // At 3× the debt runs 150, 300, 200, 350, 250, so five ticks yield 0, 1, 0, 1, 1 minutes.
  OwedMs += Factor * kFastTickMs;
  const int32_t minutes = OwedMs / kNormalTickMs;
  OwedMs %= kNormalTickMs;
  return minutes;
}

int32_t NightOf(int32_t gameTime) {
  constexpr int32_t kMinutesPerDay = 1440;
  const int32_t sinceMorning = gameTime - kMorningMinute;
  // Division truncates toward zero, so minutes before the first 06:00 need one taken off to land
  // in night 0.
  const bool beforeTheFirstMorning = sinceMorning < 0 && sinceMorning % kMinutesPerDay != 0;
  return sinceMorning / kMinutesPerDay - beforeTheFirstMorning + 1;
}

int32_t NextClockSpeed(int32_t factor, int step) {
  const int32_t* begin = std::begin(kClockSpeeds);
  const int32_t* end = std::end(kClockSpeeds);
  const int32_t* at = std::find(begin, end, factor);
  if (at == end) return kClockSpeeds[0];
  const ptrdiff_t index = std::clamp<ptrdiff_t>((at - begin) + step, 0, (end - begin) - 1);
  return begin[index];
}
