#pragma once
// Plates beside menu buttons that tell what the button would act on: beside each save
// and load button what its slot holds, beside the main menu's New Game the endings
// seen (a story with txts/Endings.txt), beside the sound switch whether the music is
// on, beside the volume buttons the volume. Content opts in with the plate's picture,
// "images/MenuPlate.png": without it the menus look as they always did.

#include "game/SaveQuestions.h"
#include "platform/Canvas.h"
#include "state/GameState.h"

#include <string>
#include <vector>

class TForm1;

// What the plate beside a button with this target says; nothing for a button that
// gets no plate.
std::vector<std::string> PlateLines(const TForm1& f, const std::string& target);

// Where a plate goes on a W × H surface: right of the button when there is room,
// else left of it, else over its lower half; as tall as the button.
TRect PlateBeside(const CA& button, int width, int height);

// Paints the plates of the menu screens (states 1, 6 and 7).
void PaintMenuPlates(TForm1& f);

// On the load and save menus, when the saves are kept elsewhere than the data folder
// would keep them (f.SavesPlaceShown), that place in a line along the foot of the
// screen; with or without the plates.
void PaintSavesPlace(TForm1& f);
