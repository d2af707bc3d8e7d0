/*
 * Draws come from a Mersenne Twister engine, or from a scripted queue that gives way to such an
 * engine once empty; snapshots write this state as text in the order Restore reads it.
 */
#include "platform/Random.h"

#include <chrono>
#include <sstream>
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
  // Counted before any check, so fallback draws and draws that throw count too.
  ++drawn_;
  if (draws_.empty()) return fallback_.Random(n);
  int32_t draw = draws_.front();
  draws_.pop_front();
  // The scripted draw is already used up here, even when n leaves nothing to choose.
  if (n <= 0) return 0;
  if (draw < 0 || draw >= n)
    throw std::logic_error("scripted draw " + std::to_string(draw) + " is not below " +
                           std::to_string(n));
  return draw;
}

std::string ClockRandom::Snapshot() const {
  std::ostringstream out;
  out << engine_;
  return out.str();
}

void ClockRandom::Restore(const std::string& state) {
  std::istringstream in(state);
  // A failed read may leave an engine half filled, so engine_ changes only after success.
  std::mt19937_64 engine;
  if (in >> engine) engine_ = engine;
}

// "drawn count draw... fallback"
std::string ScriptedRandom::Snapshot() const {
  std::ostringstream out;
  out << drawn_ << ' ' << draws_.size();
  for (int32_t draw : draws_) out << ' ' << draw;
  out << ' ' << fallback_.Snapshot();
  return out.str();
}

void ScriptedRandom::Restore(const std::string& state) {
  std::istringstream in(state);
  int drawn = 0;
  size_t count = 0;
  if (!(in >> drawn >> count)) return;
  std::deque<int32_t> draws;
  for (size_t i = 0; i < count; ++i) {
    int32_t draw = 0;
    if (!(in >> draw)) return;
    draws.push_back(draw);
  }
  std::string rest;
  // The engine's text contains spaces, so the whole remaining line is taken.
  std::getline(in >> std::ws, rest);
  ClockRandom fallback{0};
  fallback.Restore(rest);
  drawn_ = drawn;
  draws_ = std::move(draws);
  fallback_ = fallback;
}
