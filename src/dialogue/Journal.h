#pragma once
// The journal of this run: every day's notice and every scene played, by day and hour,
// with the answers the player chose (painted by overlay/JournalPanel). It lives in
// memory only, like the history: a new game or a loaded slot starts it afresh.

#include "state/GameState.h"
#include "state/Journal.h"

#include <cstdint>
#include <string>
#include <vector>

class TForm1;

// What the history and the journal keep of a step of the dialogue: a block shown (the
// journal opens a scene with its first), and the answer the player chose (index from 0).
void NoteBlockShown(TForm1& f, const std::string& text);
void NoteAnswer(TForm1& f, size_t answer);
// The ending named `name` has begun: the journal names it, and it counts as seen.
void NoteEndingReached(TForm1& f, const std::string& name);
// The night's settlement just ran: the day's notice goes into the journal.
void NoteDayEnd(TForm1& f, int32_t day, const std::vector<std::string>& notice, const AT& before);
