#pragma once
// What the town screen shows beyond its own pictures: a plaque with the day and the
// hour of the game clock, and for a short while after each daily settlement a notice
// of the day's changes in words. Both show only when the data has "images/Clock.png".

#include "platform/Canvas.h"
#include "state/GameState.h"
#include "town/DayWords.h"

#include <string>
#include <vector>

class TForm1;

// Where the plaque goes on a W × H surface: the first of the top-right, top-middle
// and bottom-left corners that is clear of every button of the town.
TRect PlaquePlace(const TForm1& f, int width, int height);

// With the story's journal, a "Journal" button of the town is a small plate the game
// paints itself (the town's picture has no building for it).
void PaintJournalButton(TForm1& f);

// Both paint over the town screen; each does nothing when it has nothing to show.
void PaintClockPlaque(TForm1& f);
void PaintDayNotice(TForm1& f);
// What the town is saying (town/TownVoices.h), on a band across the sky; it waits
// while the day's notice is up.
void PaintTownVoice(TForm1& f);

// Whether the day's notice is on the town screen now.
bool DayNoticeShown(const TForm1& f);
// A click in the town at (x, y) while the journal's lingering notice is shown puts it
// away; true when the click was on the notice itself and should do nothing more.
bool DismissDayNotice(TForm1& f, int32_t x, int32_t y);
