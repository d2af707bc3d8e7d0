#pragma once
// What the author may do from the inspector (F3 open, author mode): F1 picks a story
// flag (Shift+F1 the one before) and F2 sets or clears it; F4 picks an attribute
// (Shift+F4 the one before) and Page Up / Page Down raise or lower it by one (with
// Shift by ten); F10 (Shift+F10) picks an event or dialogue and F12 plays it now from
// the town; F5 to F9 are the reload, the speed and the quick save and load. Each
// change is applied as a closing section applies its effects (a flag is added to the
// story flags, an attribute changes without bounds) and is kept as the author's, so
// the inspector can say which changes were not the story's.

#include <string>
#include <vector>

class TForm1;

// The flags the author can pick from: the story flags set now, then those named by the
// dialogue on screen, the ending's requirement, the events and the places' lists.
std::vector<std::string> FlagsToPick(const TForm1& f);

// What F10 (Shift+F10) picks from for F12 to start now: the events' dialogues in the
// list's order, then every other dialogue of dial/ but the lists and the openings.
std::vector<std::string> ScenesToStart(const TForm1& f);

// The inspector's keys; false for any other key (or when the inspector is closed).
bool InspectorKey(TForm1& f, int key, int modifiers);
