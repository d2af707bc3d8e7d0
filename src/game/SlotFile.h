#pragma once
// The save slot file: the pause menu, the story flags up to a "%%" line, the clock,
// the dice purse, the two daily flags and the eleven attributes, one value a line.

#include "platform/TextFile.h"
#include "state/GameState.h"

#include <optional>
#include <string>
#include <vector>

struct SlotData {
  std::string PauseMenu;
  BTA PEff;
  int32_t GameTime = 0;
  int32_t DaysPassed = 0;
  int32_t DiceMoney = 0;
  bool Prayed = false;
  bool AttendedMass = false;
  AT Attrib{};
};

// The slot's lines: Booleans as "-1" and "0". Throws GameError when a story flag
// cannot be stored on one line of its own ("%%" or a line break).
std::vector<std::string> FormatSlot(const SlotData& slot);

// Reads and checks a whole slot; throws GameError naming the file, the line and
// the text of the first fault. A slot whose story flags never end with "%%" is
// refused, and so is one that contradicts itself: a day the game time does not fall
// on, a time before minute 0, a count of guards or people below zero.
SlotData ParseSlot(LineReader& in);

class TForm1;

// Where slot N (1 to 3) of this game is kept, and any other file of the saves folder.
std::string SlotPath(const TForm1& f, int32_t N);
std::string SavesPath(const TForm1& f, const std::string& name);

// Saves the game to the slot file at `path` through the atomic write (and, with the
// menus' plates, its picture beside it); `name` ("Slot 2") says in a failure's report
// what keeps its earlier game.
void WriteSlotFile(TForm1& f, const std::string& path, const std::string& name);
// Loads the slot file at `path` and shows the town; a missing file is an empty slot
// ("This slot is empty.", nothing changes).
void ReadSlotFile(TForm1& f, const std::string& path);

// Reads and checks slot N as a load would, changing nothing; throws GameError when the
// slot is empty ("nothing was saved there") or cannot be loaded.
void CheckSlot(const TForm1& f, int32_t N);

// A stored Boolean: a whole number (0 is false, anything else true) or the words
// "True" / "False" in any letter case.
std::optional<bool> ParseSlotBool(const std::string& text);
