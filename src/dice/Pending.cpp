// The dice table, not built yet; this file goes away as it is written.
#include "app/TForm1.h"
#include "platform/GameError.h"

void TForm1::Timer3Timer() {}
void TForm1::DiceTick() { throw GameError("the dice table is not built yet"); }
