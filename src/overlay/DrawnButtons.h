#pragma once
// Buttons the game draws itself. A story that ships "images/Button.png", a frame
// picture, gets every labelled button of its menu, place, pause and dice screens drawn
// with that picture and its label (the record's free line) written in the middle in
// the story's face; a record whose label line is empty is left to the background, as
// every button is without the picture.
//
// The frame is cut in three by three: the corners keep their size (scaled with the
// screen, as all art is drawn for 1920 pixels across), the edges stretch along, the
// middle stretches both ways, so one small picture serves buttons of any size.

#include "platform/Canvas.h"

#include <array>

class TForm1;

// One piece of the frame: where it comes from in the picture and where it goes.
struct FramePiece {
  TRect From, To;
};

// The nine pieces of a picture of `width` × `height` drawn over `button`, corners
// scaled by `scale` and never more than half the button; empty pieces are skipped.
std::array<FramePiece, 9> FramePieces(int width, int height, const TRect& button, double scale);

// Whether the story has the button picture (looked for once, then kept).
bool DrawnButtonsOn(TForm1& f);

// Draws the labelled buttons of the menu on screen, under the hover outline.
void PaintDrawnButtons(TForm1& f);
