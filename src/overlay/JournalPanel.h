#pragma once
// The journal: a panel over the town or the pause menu with the day notices and the
// scenes of this run, by day and hour, each with the answers the player chose; with
// the story's ledger, a second page with the town in numbers. The clock waits while it
// is open. A story opts in with "journal=on"; J or a "Journal" button opens it.

#include "platform/Canvas.h"

#include <string>
#include <vector>

class TForm1;

struct JournalRow {
  std::string Text;
  bool Heading = false;   // a day and hour, or a day's end
  bool Indented = false;  // the answers and the notice's lines
};

// The rows of a page before wrapping, oldest first: page 0 the journal, 1 the ledger.
std::vector<JournalRow> JournalPageRows(const TForm1& f, int page);

// Whether the journal can open now: the story has it, a game is in progress and the
// town or the pause menu is on screen.
bool JournalAvailable(const TForm1& f);
bool OpenJournal(TForm1& f);
void CloseJournal(TForm1& f);
// Keys and the wheel while the journal is open; none reaches the screen under it.
void JournalKey(TForm1& f, int key);
void JournalWheel(TForm1& f, int delta);

void PaintJournalPanel(TForm1& f);

inline constexpr const char* kJournalCaption = "Journal";
inline constexpr const char* kLedgerCaption = "Ledger of the town";
inline constexpr const char* kJournalHint = "Wheel or arrows: scroll     Escape, J or a click: back";
inline constexpr const char* kJournalEmpty = "Nothing has happened yet.";
