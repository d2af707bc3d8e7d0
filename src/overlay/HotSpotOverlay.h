#pragma once
// The screen's rectangles as author mode shows them (F8, app/HotSpots.h): each outlined
// in magenta, the one dragged last in yellow, with its target and four edges written
// at its top left corner ("Tavern 0.3 0.4 0.5 0.6").

#include <string>

class TForm1;

// Whether the screen on screen has rectangles read from a menu file.
bool HasHotSpots(const TForm1& f);

// "Tavern 0.3 0.4 0.5 0.6": the target and the edges (left, top, right, bottom) of
// rectangle k (0 the first) of the screen.
std::string HotSpotLabel(const TForm1& f, size_t k);

// Paints the rectangles over the screen; leaves the canvas's settings as it found them.
void PaintHotSpots(TForm1& f);
