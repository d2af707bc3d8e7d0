#pragma once
// What the town screen shows beyond its own pictures: a plaque with the day and the
// hour of the game clock, and for a short while after each daily settlement a notice
// of the day's changes in words. Both show only when the data has "images/Clock.png".

#include "platform/Canvas.h"
#include "state/GameState.h"

#include <string>
#include <vector>

class TForm1;

// The day's changes in words, from the attributes before and after the settlement.
std::vector<std::string> DescribeDay(const AT& before, const AT& after);

// "Day 3", "07:45": the day counter the game keeps and the hour of the clock.
std::string DayText(int32_t daysPassed);
std::string HourText(int32_t gameTime);

// Where the plaque goes on a W × H surface: the first of the top-right, top-middle
// and bottom-left corners that is clear of every button of the town.
TRect PlaquePlace(const TForm1& f, int width, int height);

// Both paint over the town screen; each does nothing when it has nothing to show.
void PaintClockPlaque(TForm1& f);
void PaintDayNotice(TForm1& f);
// What the town is saying (town/TownVoices.h), on a band across the sky; it waits
// while the day's notice is up.
void PaintTownVoice(TForm1& f);

// How long the day's notice stays, in game minutes (a clock tick each): six seconds.
inline constexpr int32_t kDayNoticeMinutes = 24;
