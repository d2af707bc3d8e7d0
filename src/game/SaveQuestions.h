#pragma once
// The questions that guard saved play: before a save goes over a slot that holds a
// game, and before the player leaves play that no save keeps yet. Content opts in to
// both with the menus' plate picture (MenuPlatesOn; the plates are painted by
// overlay/MenuPlates.h); without it saving and leaving work as they always did,
// without a question.
//
// "Unsaved play" is play a save would keep: the story flags, the clock, the dice purse,
// the two daily flags or an attribute differ from what the last save, load or new game
// had. A dialogue half answered is no such play (a save would not keep it either).

#include <cstdint>
#include <string>

class TForm1;

// Whether the data has the menus' plate picture, "images/MenuPlate.png" (looked for
// once, then kept). The questions that guard saved play are asked only then, too.
bool MenuPlatesOn(TForm1& f);

// The play is kept as it is now: after a save, a load or the start of a new game.
void KeepPlay(TForm1& f);
// The player has left the game for the main menu: nothing to guard until the next new
// game or load.
void LeavePlay(TForm1& f);
// Whether a game is in progress whose play since the last save, load or new game a
// save would keep.
bool HasUnsavedPlay(const TForm1& f);

// Before saving to slot N, which the menu calls `name` ("Slot 2", "First Ledger"):
// asks when the slot holds a game (or a save that cannot be read). True: go on.
bool MaySaveOver(TForm1& f, int32_t N, const std::string& name);
// Before leaving a game ("ExitGame", "MainMenu", "NewGame"): asks when there is unsaved
// play. True: leave.
bool MayLeavePlay(TForm1& f, const std::string& caption);
// Before loading slot N over unsaved play; an empty slot loads nothing, so asks nothing.
// True: load.
bool MayLoadOver(TForm1& f, int32_t N);
// The same for the slot file at `path` (the autosave, the quicksave).
bool MayLoadFileOver(TForm1& f, const std::string& path);
// Whether leaving now would lose play a save would keep, where the story guards saved
// play (its menus' plate): closing the window asks only then.
bool PlayWouldBeLost(TForm1& f);
// The text of Escape's "Exit" question: the usual one, with the unsaved play said
// first when there is any.
std::string ExitQuestionText(TForm1& f);

// The "Exit" question's own words.
inline constexpr const char* kExitText = "Do you really wish to exit this not so totally awesome game?";
// What the question says of unsaved play.
inline constexpr const char* kUnsavedPlayText =
    "Leave without saving? The play since your last save will be lost.";
