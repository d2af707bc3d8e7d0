#pragma once
// The event loop's handlers, each handing its event to the game window.

#include "form/TForm1.h"
#include "platform/SdlApp.h"

EventSink FormEvents(TForm1& form);

// Closing where the program cannot end (a web page): the play in progress is left as
// the "MainMenu" button leaves it, and the main menu shows. False, and nothing done,
// when the main menu shows already with no game paused behind it: closing there ends
// the game.
bool BackToMainMenu(TForm1& form);
