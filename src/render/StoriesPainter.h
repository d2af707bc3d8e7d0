#pragma once
// Paints the Stories screen (menus/StoriesScreen.h) with the menus' look: plates on a
// parchment page, the story's main menu picture on each, the highlight outlined as on
// the menus. Every text is fitted to its frame at the player's text size (smaller
// where it would not fit, clipped to its frame at the smallest step).

#include "menus/StoriesScreen.h"
#include "platform/Canvas.h"

class Picture;

struct StoriesLook {
  int TextStep = 1;               // the player's text size (overlay/Reading.h)
  const Picture* Plate = nullptr;  // the shipped story's plate picture, when it has one
};

// Paints the screen on a W × H picture area.
void PaintStories(Canvas& c, const StoriesScreen& s, int W, int H, const StoriesLook& look);

// The texts of the screen that do not fit their frames even at the smallest step
// (none: everything fits), as "frame: text".
std::vector<std::string> StoriesTextsClipped(Canvas& c, const StoriesScreen& s, int W, int H, const StoriesLook& look);

// The page's colour around the plates.
inline constexpr TColor kStoriesPage{0xE4, 0xD6, 0xB4};
