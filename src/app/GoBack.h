#pragma once
// The trail of menus Escape retraces when the story switches on "escape=on".

#include "form/TForm1.h"

#include <string>

// A menu button is about to open the menu `to` from `from`: the trail grows by `from`,
// or, when `to` was passed through already (a "Back" button), shrinks to before it.
void NoteMenuStep(TForm1& f, const TForm1::MenuStep& from, const std::string& to);

// Escape in a dialogue of a game in play: the pause menu opens over it, as in the
// town, and keeps the dialogue's answers and its way back. False where there is no
// game to pause (the intro's and the credits' dialogues): Escape asks as before.
bool PauseDialogue(TForm1& f);
// Whether the pause menu shows over a paused dialogue.
bool DialoguePaused(const TForm1& f);
// "Resume" (or Escape) in that pause menu: the dialogue again, at the block it showed;
// its answers wait their first moments again.
void ResumeDialogue(TForm1& f);
