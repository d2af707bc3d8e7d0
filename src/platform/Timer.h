#pragma once
// A timer as the game sees it: an enabled flag, an interval in milliseconds and an
// integer Tag. The event loop fires it on the event thread; changing the interval or
// switching it on starts a fresh period from now.

#include <cstdint>
#include <functional>

int64_t NowMs();  // a monotonic clock in milliseconds

class TTimer {
public:
  TTimer(int interval, bool enabled) : interval_(interval), enabled_(enabled), start_(NowMs()) {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  int Interval() const { return interval_; }
  void SetInterval(int ms);
  int32_t Tag = 0;
  std::function<void()> OnTimer;

  // For the event loop: when the next tick is due, and taking one.
  int64_t Due() const { return start_ + (interval_ > 0 ? interval_ : 1); }
  // Marks the tick at `now` as taken. Late ticks are not made up in bursts: a timer
  // that fell more than a period behind starts its next period from now.
  void Fired(int64_t now);

private:
  int interval_;
  bool enabled_;
  int64_t start_;
};
