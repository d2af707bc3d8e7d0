#pragma once
// Taking back a choice. Just before an answer takes effect the game remembers the whole
// moment: the block with its answers on screen, every attribute, flag and coin, the
// clock, the dice purse, the random source, the history and the journal. Rewinding
// puts the newest moment back, so the player stands again before the same answers;
// whatever happened since (later blocks, other dialogues, the town's ticks, events,
// a day's settlement) is undone with it. In memory only: a new game or a loaded slot
// forgets every moment.

#include "state/GameState.h"
#include "platform/Canvas.h"
#include "state/Rewind.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class TForm1;

// A new game or a loaded slot: no choice before it can be taken back, and the journal
// starts afresh from the town as it now stands.
void StartRunMemory(TForm1& f);

// Called as an answer is chosen, before it changes anything.
void RememberChoice(TForm1& f);

// Whether the story lets the player rewind and there is a choice to take back now.
bool CanRewind(const TForm1& f);

// Puts the newest remembered moment back and repaints; false (and nothing changes)
// when there is none or no dialogue is on screen.
bool RewindChoice(TForm1& f);

// The small "Take back" button on the dialogue screen, while a choice can be taken
// back (overlay paints it; a click inside it rewinds).
TRect RewindButton(const TForm1& f);
// The same on a W × H surface shown `clientHeight` high.
TRect RewindButtonOn(int W, int H, int clientHeight);
inline constexpr const char* kRewindLabel = "Take back";
