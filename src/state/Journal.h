#pragma once
// The journal of this run as the game keeps it: every day's notice and every scene
// played, by day and hour, with the answers the player chose (written by
// dialogue/Journal.h, painted by overlay/JournalPanel). In memory only.

#include "state/GameState.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct JournalEntry {
  enum Kind { DayEnd, Scene, Answer, Ending } What = Scene;
  int32_t Day = 0;     // the day counter when it happened
  int32_t Minute = 0;  // the game minute when it happened
  std::string Speaker;             // a scene's first speaker (empty: narration)
  std::string Text;                // a scene's first line, the answer chosen, or the ending's name
  std::vector<std::string> Lines;  // a day's notice
  int SceneNumber = 0;             // which scene of the run a scene entry opens
};

// Beyond this many entries the oldest are forgotten.
inline constexpr size_t kJournalLimit = 5000;

struct GameJournal {
  std::vector<JournalEntry> Entries;
  size_t Written = 0;  // entries written in this run, the forgotten ones included

  void Add(JournalEntry entry);
  // Takes back what was written since `Written` was `written` (a rewound choice).
  void ForgetSince(size_t written);
  void Clear() {
    Entries.clear();
    Written = 0;
  }

  // The panel over the town or the pause menu; the clock waits while it is open.
  // Page 0 is the journal, page 1 the ledger (with the story's "ledger" switch).
  bool Shown = false;
  int Page = 0;
  int Scroll = 0;  // rows of the newest entries scrolled away below the panel

  // The town as the day counter last moved on, before the night's settlement, and as
  // the journal was started: the ledger's "since yesterday".
  AT Yesterday{};
};
