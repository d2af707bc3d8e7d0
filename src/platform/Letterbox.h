#pragma once
// The picture sits in the largest 16:9 area centred in the window, with black bars
// beside or above and below it, so menus painted for 16:9 are never stretched. On a
// 16:9 window the area is the whole window.

struct SDL_Surface;

struct PictureArea {
  int X = 0, Y = 0, Width = 0, Height = 0;
  bool Contains(int x, int y) const { return x >= X && y >= Y && x < X + Width && y < Y + Height; }
  bool operator==(const PictureArea&) const = default;
};

// The largest 16:9 area (in whole pixels) centred in a window of this client size.
PictureArea FitSixteenByNine(int windowWidth, int windowHeight);

// Copies the top of the frame (the area's size of it) unscaled into the area of the
// window's surface and paints the rest of the window black.
void ShowInArea(SDL_Surface* frame, SDL_Surface* window, const PictureArea& area);
