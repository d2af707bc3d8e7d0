/*
 * Appends entries to the run's journal and takes them back from its newest end.
 */
#include "state/Journal.h"

#include <utility>

void GameJournal::Add(JournalEntry entry) {
  Entries.push_back(std::move(entry));
  ++Written;
  // The 5001st entry drops the oldest 500 in one go and leaves 4501, so the costly erase at the
  // front stays rare.
  if (Entries.size() > kJournalLimit) Entries.erase(Entries.begin(), Entries.begin() + kJournalLimit / 10);
}

void GameJournal::ForgetSince(size_t written) {
  while (Written > written && !Entries.empty()) {
    Entries.pop_back();
    --Written;
  }
  Written = written;
}
