// Town operations that are not built yet. Each one refuses loudly instead of
// pretending to work; this file goes away as they are written.
#include "app/TForm1.h"
#include "platform/GameError.h"

[[noreturn]] static void NotYet(const char* what) { throw GameError(std::string(what) + " is not built yet"); }
void TForm1::LoadAction(const std::string&) { NotYet("LoadAction"); }
void TForm1::Timer1Timer() {}
void TForm1::DailySettlement() { NotYet("DailySettlement"); }
