#pragma once
// The game's days in words: the day counter and the hour of the clock as the town's
// plaque and the save slots write them, and the notice of a day's changes after each
// daily settlement, with how long that notice stays on the town screen.

#include "state/GameState.h"

#include <cstdint>
#include <string>
#include <vector>

// The day's changes in words, from the attributes before and after the settlement.
std::vector<std::string> DescribeDay(const AT& before, const AT& after);

// "Day 3", "07:45": the day counter the game keeps and the hour of the clock.
std::string DayText(int32_t daysPassed);
std::string HourText(int32_t gameTime);

// How long the day's notice stays, in game minutes (a clock tick each): six seconds.
inline constexpr int32_t kDayNoticeMinutes = 24;
// With the story's journal it stays instead until the next click in the town, or
// this long in real time, whichever comes first.
inline constexpr int64_t kDayNoticeLingerMs = 20000;
