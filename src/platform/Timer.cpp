/*
 * Timers run on a steady clock from start_, which switching on, a new interval or a taken tick
 * moves.
 */
#include "platform/Timer.h"

#include <chrono>

int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void TTimer::SetEnabled(bool on) {
  if (on && !enabled_) start_ = NowMs();
  enabled_ = on;
}

void TTimer::SetInterval(int ms) {
  interval_ = ms;
  start_ = NowMs();
}

void TTimer::Fired(int64_t now) {
  int64_t next = Due();
  // With interval 100 and a tick due at 500, firing at 599 keeps 500; at 600 it restarts from 600.
  start_ = (now - next >= interval_) ? now : next;
}
