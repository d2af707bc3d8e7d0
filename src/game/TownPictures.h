#pragma once
// The four pictures of the town screen, read together so that a missing one leaves
// the pictures held before untouched.

#include "platform/Picture.h"

#include <string>

class TForm1;

struct TownPictures {
  Picture Sky, Town, Coin, Options;
};

// Reads "images/sky.jpg" (opaque), "images/Town.png", "images/coin.png" and
// "images/cog.png" (transparent); throws GameError naming the file that failed.
TownPictures ReadTownPictures(const TForm1& f);

// Hands the pictures to the game, each replacing the one held before.
void UseTownPictures(TForm1& f, TownPictures pictures);
