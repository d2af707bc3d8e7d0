#pragma once
// The author's state inspector (F3 in author mode): the eleven attributes by name,
// every story flag, the day and hour, the file and line on screen, and why the last
// chat, patrol, event roll or ending picked what it picked.

#include <string>
#include <vector>

class TForm1;

// The inspector's lines, top to bottom.
std::vector<std::string> AuthorOverlayLines(const TForm1& f);

// "BellAsked set, respect +3": the author's changes so far; empty when there are none.
std::string AuthorChanges(const TForm1& f);

// The event the clock would try first in the next minute in the town, with its chance:
// "Next event: 'Events/Fair', 100 in 10000 a try (1 try in 7 town minutes)".
std::string NextEventLine(const TForm1& f);

// Paints the inspector over the screen; leaves the canvas's settings as it found them.
void PaintAuthorOverlay(TForm1& f);
