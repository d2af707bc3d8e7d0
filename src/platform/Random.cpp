#include "platform/Random.h"

#include <chrono>
#include <stdexcept>
#include <string>

ClockRandom::ClockRandom()
    : engine_(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())) {}

int32_t ClockRandom::Random(int32_t n) {
  if (n <= 0) return 0;
  std::uniform_int_distribution<int32_t> pick(0, n - 1);
  return pick(engine_);
}

int32_t ScriptedRandom::Random(int32_t n) {
  ++drawn_;
  if (draws_.empty()) return fallback_.Random(n);
  int32_t draw = draws_.front();
  draws_.pop_front();
  if (n <= 0) return 0;
  if (draw < 0 || draw >= n)
    throw std::logic_error("scripted draw " + std::to_string(draw) + " is not below " +
                           std::to_string(n));
  return draw;
}
