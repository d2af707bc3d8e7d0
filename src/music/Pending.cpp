// The soundtrack player, not built yet; this file goes away as it is written.
#include "app/TForm1.h"
#include "platform/GameError.h"

void TForm1::Timer2Timer() {}
void TForm1::VolumeChange(int32_t) { throw GameError("the volume control is not built yet"); }
void TForm1::TurnSound() { throw GameError("the sound switch is not built yet"); }
