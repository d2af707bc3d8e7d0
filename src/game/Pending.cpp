// New game and save slots, not built yet. Each one refuses loudly instead of
// pretending to work; this file goes away as they are written.
#include "app/TForm1.h"
#include "platform/GameError.h"

[[noreturn]] static void NotYet(const char* what) { throw GameError(std::string(what) + " is not built yet"); }
void TForm1::NewGame(bool) { NotYet("NewGame"); }
void TForm1::SaveGame(int32_t) { NotYet("SaveGame"); }
void TForm1::LoadGame(int32_t) { NotYet("LoadGame"); }
