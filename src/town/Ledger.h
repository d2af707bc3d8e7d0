#pragma once
// The town in numbers, for the journal's second page: the treasury and what the day's
// settlement will bring, the guards and their pay, the people by class, prosperity,
// criminality, respect and fear, each with a word for where it stands and the change
// since yesterday (the town as the last night's settlement found it).

#include "state/GameState.h"

#include <string>
#include <vector>

struct LedgerRow {
  std::string Name;    // "Treasury"
  std::string Value;   // "120 coins"
  std::string Change;  // "+5 since yesterday", "as yesterday"
  std::string Words;   // "comfortable"
};

// On the first day there is no yesterday: the changes are "since this morning".
std::vector<LedgerRow> TownLedger(const AT& now, const AT& yesterday, bool firstDay = false);

// What one guard costs a day, in coins: the settlement pays each guard one coin.
inline constexpr int32_t kGuardPayPerDay = 1;

// "A guard costs 1 coin a day; your 4 guards cost 4 coins a day."
std::string GuardPaySentence(int32_t guards);
