#pragma once
// Reading a menu's button file, shared by the game and the content checker.

#include "state/GameState.h"

class LineReader;

struct MenuButtons {
  BCA BCoor;
  BTA BTarg;
};

// Reads every six-line record: four edges (reals), the target, a free line.
// Throws GameError naming the file, the line and the text of a bad number.
MenuButtons ReadMenuButtons(LineReader& in);

// Whether a menu loaded in this screen state brings its own background picture.
bool LoadsMenuPicture(int32_t gameState);
