#pragma once
// Reading a menu's button file, shared by the game and the content checker.

#include "state/GameState.h"

#include <algorithm>
#include <array>
#include <string_view>

class LineReader;

struct MenuButtons {
  BCA BCoor;
  BTA BTarg;
  BTA Labels;  // each record's free line: a label for the author, and the slot's words
};

// Reads every six-line record: four edges (reals), the target, a free line (the
// button's label, drawn only when the story has a button picture).
// Throws GameError naming the file, the line and the text of a bad number.
MenuButtons ReadMenuButtons(LineReader& in);

// Whether a menu loaded in this screen state brings its own background picture.
bool LoadsMenuPicture(int32_t gameState);

// The files of txts/ that hold no buttons: the ending's requirement, the credits roll,
// the town's layers, the events' rest after a scene, the story's settings, its words
// for the actions, the town's voices and the list of endings. Every other txts/NAME.txt is the button file
// of the menu NAME.
inline constexpr std::array<std::string_view, 8> kTextFilesThatAreNoMenu = {
    "txts/EndingReqr.txt", "txts/Credits.txt", "txts/TownLayers.txt", "txts/EventRest.txt",
    "txts/Story.txt", "txts/ActionTexts.txt", "txts/TownVoices.txt", "txts/Endings.txt"};

inline bool HoldsNoButtons(std::string_view relative) {
  return std::find(kTextFilesThatAreNoMenu.begin(), kTextFilesThatAreNoMenu.end(), relative) !=
         kTextFilesThatAreNoMenu.end();
}
