// Operations of the story engine that are not built yet. Each one refuses loudly
// instead of pretending to work; this file goes away as they are written.
#include "app/TForm1.h"
#include "platform/GameError.h"

[[noreturn]] static void NotYet(const char* what) { throw GameError(std::string(what) + " is not built yet"); }
void TForm1::LoadDialogue(const std::string&) { NotYet("LoadDialogue"); }
void TForm1::Dialogue() { NotYet("Dialogue"); }
void TForm1::PReturn() { NotYet("PReturn"); }
void TForm1::SpLImage() { NotYet("SpLImage"); }
bool TForm1::prequisites() { NotYet("prequisites"); }
void TForm1::LoadEvents() { NotYet("LoadEvents"); }
void TForm1::Credits() { NotYet("Credits"); }
void TForm1::CreditsTick() { NotYet("CreditsTick"); }
