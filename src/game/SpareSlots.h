#pragma once
// Two slots beside the player's three, for a story with "autosave=on" in
// txts/Story.txt: the autosave, written at the start of every day and before the
// ending, and the quicksave that F5 writes (F7 in author mode, where F5 reloads) and F9
// loads. Both are slot files ("Autosave.txt", "Quicksave.txt" in the saves folder)
// written through the same atomic save; the three slots are never touched.

#include <optional>
#include <string>

class TForm1;

enum class SpareSlot { Auto, Quick };

std::string SpareSlotPath(const TForm1& f, SpareSlot slot);
// What a player calls it: "Autosave", "Quicksave".
const char* SpareSlotName(SpareSlot slot);
// The load menu's targets for them: "LoadAuto" and "LoadQuick".
std::optional<SpareSlot> SpareSlotOfTarget(const std::string& target);

// Writes the autosave when the story has it. A failure is reported, and the game goes
// on (the clock is not held up by a full disk); quitting there closes the game.
void WriteAutosave(TForm1& f);
// F5: saves to the quicksave when a game is on and no dialogue or dice round is
// running (a slot keeps neither); says so in a toast either way.
void QuickSave(TForm1& f);
// F9: loads the quicksave, after the question that guards unsaved play.
void QuickLoad(TForm1& f);
// A load menu's "LoadAuto" or "LoadQuick".
void LoadSpareSlot(TForm1& f, SpareSlot slot);
