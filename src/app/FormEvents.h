#pragma once
// The event loop's handlers, each handing its event to the game window.

#include "app/TForm1.h"
#include "platform/SdlApp.h"

EventSink FormEvents(TForm1& form);
