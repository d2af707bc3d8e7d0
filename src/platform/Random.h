#pragma once
// The game's one source of random numbers. Random(n) is a uniform integer from 0 to
// n - 1, and 0 when n is 0 or less. Tests replace it with a scripted source.
// Its whole state can be taken and put back (a rewound choice restores the draws that
// came after it), as an opaque text that only the same kind of source reads.

#include <cstdint>
#include <deque>
#include <random>
#include <string>

class RandomSource {
public:
  virtual ~RandomSource() = default;
  virtual int32_t Random(int32_t n) = 0;
  virtual std::string Snapshot() const = 0;
  // Puts back a state Snapshot gave; a text it cannot read leaves the source as it was.
  virtual void Restore(const std::string& state) = 0;
};

// Seeded once from the clock at start-up (or from a fixed seed for tools and tests).
class ClockRandom : public RandomSource {
public:
  ClockRandom();
  explicit ClockRandom(uint64_t seed) : engine_(seed) {}
  int32_t Random(int32_t n) override;
  std::string Snapshot() const override;
  void Restore(const std::string& state) override;

private:
  std::mt19937_64 engine_;
};

// Hands out the draws it was given, in order; each draw must be below its n. Once the
// script is used up it answers from a seeded generator, so long runs stay repeatable.
class ScriptedRandom : public RandomSource {
public:
  ScriptedRandom() = default;
  ScriptedRandom(std::initializer_list<int32_t> draws) : draws_(draws) {}
  void Push(int32_t draw) { draws_.push_back(draw); }
  int32_t Random(int32_t n) override;
  // The draws still scripted, how many were drawn, and the fallback generator.
  std::string Snapshot() const override;
  void Restore(const std::string& state) override;
  size_t Left() const { return draws_.size(); }
  int Drawn() const { return drawn_; }

private:
  std::deque<int32_t> draws_;
  ClockRandom fallback_{12345};
  int drawn_ = 0;
};
