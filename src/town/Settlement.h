#pragma once
// The economy of one game day, as a plain function over the town's attributes and
// the random source, so the game clock and the balancing tools run the very same
// arithmetic.

#include "platform/Random.h"
#include "state/GameState.h"

// round(): to the nearest integer, halves to the even neighbour (-4.5 -> -4, 7.5 -> 8).
int64_t RoundHalfEven(long double x);

// Settles the town for one day: clamps respect and fear, moves criminality and
// prosperity toward their targets, lets merchants, craftsmen and farmers grow or
// shrink (three draws of random(15), in that order) and books the income less the
// guards' pay. The day counter, the dice purse and the daily flags are the clock's.
void SettleTown(AT& Attrib, RandomSource& random);

// The taxes the settlement books for a town of these people and this prosperity,
// before the guards are paid (one coin each).
int64_t DailyIncome(const AT& Attrib);
