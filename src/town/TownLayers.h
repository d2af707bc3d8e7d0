#pragma once
// Town layers: pictures drawn over the town picture while their requirement holds, so
// the town shows what the story and the management did (a bridge once built, more
// houses as folk arrive, lit windows at night). The list "txts/TownLayers.txt" holds
// pairs of lines: a requirement and a picture name, the picture being
// "images/" + name + ".png". Without the list the town is the town picture alone.

#include "dialogue/Requirement.h"
#include "state/TownLayers.h"

#include <string>

struct TGameState;

// Layer requirements always see the clock's flag "@night" (dialogue/Requirement.h)
// as a story flag from 20:00 to 6:00, so windows can light up at night.

// Whether the layer's requirement holds in the game as it stands; `clockConditions`
// is the story's switch that lets requirements test the hour and the day too.
bool LayerShown(const TownLayer& layer, const TGameState& game, bool clockConditions = false, bool alternatives = false);
