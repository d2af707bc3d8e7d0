// The day's settlement. Every real expression is evaluated in long double, left to
// right as written, and rounded half to even; integer division truncates toward zero.
// The rounded change is added to the old value in 64 bits and stored as 32 bits,
// held at the bounds of 32 bits rather than wrapped.
#include "town/Settlement.h"

#include "state/Bounded.h"

#include <algorithm>
#include <cmath>

int64_t RoundHalfEven(long double x) { return static_cast<int64_t>(std::nearbyintl(x)); }

namespace {

using Real = long double;

int32_t Store32(int64_t value) { return Saturated32(value); }

int32_t Clamp100(int32_t value) { return std::clamp<int32_t>(value, 0, 100); }

// One head's share of the whole: an empty town has no shares at all, so every
// per-head term of an empty population counts as 0.
Real PerHead(int32_t part, int64_t population) {
  if (population == 0) return 0;
  return static_cast<Real>(part) / static_cast<Real>(population);
}

// A class grows when prosperity is above its threshold and shrinks below it; the
// change is spread over the class's own size, so an empty class moves as if it
// had one member instead of dividing by zero.
int32_t Grow(int32_t members, int32_t prosperity, int32_t threshold, Real pace, int32_t r) {
  Real size = members == 0 ? 1 : static_cast<Real>(members);
  Real change = r * (prosperity / size - threshold / size) * pace;
  int32_t grown = Store32(members + RoundHalfEven(change));
  return std::max(grown, 0);
}

void SettleCriminality(AT& A, int64_t S) {
  Real target = 100 - (PerHead(A[1], S) * 400 + (static_cast<int64_t>(A[7]) + A[8]));
  Real change = (target - A[6]) / 10;
  A[6] = Clamp100(Store32(A[6] + RoundHalfEven(change)));
}

void SettleProsperity(AT& A, int64_t S) {
  // How far the population is from 10 % merchants, 20 % craftsmen, 70 % farmers.
  Real D = std::fabs(PerHead(A[2], S) - 0.1L) * 20 + std::fabs(PerHead(A[3], S) - 0.2L) * 20 +
           std::fabs(PerHead(A[4], S) - 0.7L) * 20;
  Real change = ((30 - static_cast<int64_t>(A[6])) - D) / 10;
  A[5] = Clamp100(Store32(A[5] + RoundHalfEven(change)));
}

void SettleTreasury(AT& A) { A[0] = Store32(A[0] + DailyIncome(A) - A[1]); }

}  // namespace

int64_t DailyIncome(const AT& A) {
  const int64_t shares = 3 * static_cast<int64_t>(A[2]) + 2 * static_cast<int64_t>(A[3]) + A[4];
  const int64_t rate = static_cast<int64_t>(A[5]) + 5;
  // shares × rate / 500 without the product: at the edges of 32 bits it needs 67 bits.
  // Quotient and remainder share the sign of `shares`, so the two parts truncate as
  // the whole would.
  return shares / 500 * rate + shares % 500 * rate / 500;
}

void SettleTown(AT& A, RandomSource& random) {
  A[7] = Clamp100(A[7]);
  A[8] = Clamp100(A[8]);
  const int64_t S = static_cast<int64_t>(A[2]) + A[3] + A[4];  // before growth
  SettleCriminality(A, S);
  SettleProsperity(A, S);
  A[2] = Grow(A[2], A[5], 12, 0.3L, random.Random(15));
  A[3] = Grow(A[3], A[5], 10, 0.8L, random.Random(15));
  A[4] = Grow(A[4], A[5], 8, 2.1L, random.Random(15));
  SettleTreasury(A);
}
