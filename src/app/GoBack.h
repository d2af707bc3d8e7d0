#pragma once
// The trail of menus Escape retraces when the story switches on "escape=on".

#include "app/TForm1.h"

#include <string>

// A menu button is about to open the menu `to` from `from`: the trail grows by `from`,
// or, when `to` was passed through already (a "Back" button), shrinks to before it.
void NoteMenuStep(TForm1& f, const TForm1::MenuStep& from, const std::string& to);
