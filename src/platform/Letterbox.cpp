/*
 * Fits a 16:9 picture into a window of any shape: one function works out the centred area, the
 * other copies the frame there unscaled and blackens the rest.
 */
#include "platform/Letterbox.h"

#include <SDL.h>
#include <algorithm>

PictureArea FitSixteenByNine(int windowWidth, int windowHeight) {
  windowWidth = std::max(windowWidth, 1);
  windowHeight = std::max(windowHeight, 1);
  PictureArea a;
  // Each side is limited by the other, so 1280 × 800 gives 1280 × 720 with Y = 40. The 64-bit
  // product cannot overflow.
  a.Width = std::max(1, std::min(windowWidth, static_cast<int>(int64_t{windowHeight} * 16 / 9)));
  a.Height = std::max(1, std::min(windowHeight, static_cast<int>(int64_t{windowWidth} * 9 / 16)));
  a.X = (windowWidth - a.Width) / 2;
  a.Y = (windowHeight - a.Height) / 2;
  return a;
}

void ShowInArea(SDL_Surface* frame, SDL_Surface* window, const PictureArea& area) {
  const Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
  const int right = area.X + area.Width, bottom = area.Y + area.Height;
  SDL_Rect bars[] = {
      {0, 0, window->w, area.Y},                      // above
      {0, bottom, window->w, window->h - bottom},     // below
      {0, area.Y, area.X, area.Height},               // left
      {right, area.Y, window->w - right, area.Height},  // right
  };
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
  SDL_Rect visible{0, 0, std::min(frame->w, area.Width), std::min(frame->h, area.Height)};
  SDL_Rect at{area.X, area.Y, visible.w, visible.h};
  // Without this, alpha in the frame would mix it with the window's old pixels.
  SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(frame, &visible, window, &at);
}
