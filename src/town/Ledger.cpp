/*
 * Builds the town's ledger as rows of text, and the sentence on what the guards cost. TownLedger
 * takes the town now and an earlier snapshot, and derives totals, income and pay from both as
 * needed, so nothing but the attributes has to be kept. Small helpers word the coins, the change
 * since the snapshot and the remark that closes a row.
 */
#include "town/Ledger.h"

#include "town/Settlement.h"

#include <cmath>

namespace {

std::string Coins(int64_t n) { return std::to_string(n) + (n == 1 || n == -1 ? " coin" : " coins"); }

// `since` names the town the change is counted from: "yesterday", "this morning".
std::string ChangeText(int64_t now, int64_t before, const std::string& since) {
  // Both sides are 64-bit, so the difference of any two int32 attributes fits.
  const int64_t change = now - before;
  if (change == 0) return "as " + since;
  // Only a gain needs its sign added, as to_string writes the minus itself: 30 to 34 gives "+4
  // since yesterday", 34 to 30 gives "-4 since yesterday".
  return (change > 0 ? "+" : "") + std::to_string(change) + " since " + since;
}

// A word for a level from 0 to 100: five steps, lowest first.
std::string Level(int32_t value, const char* const (&words)[5]) {
  // Each bound belongs to the next step: 34 is still the second word, 35 the third. Values below 0
  // or above 100 fall into the first or last word.
  if (value < 15) return words[0];
  if (value < 35) return words[1];
  if (value < 65) return words[2];
  if (value < 85) return words[3];
  return words[4];
}

// Level picks by position, so each of these lists must run from the lowest value to the highest;
// for crime that means from best to worst.
const char* const kProsperityWords[5] = {"destitute", "poor", "getting by", "thriving", "rich"};
const char* const kCrimeWords[5] = {"safe streets", "petty theft", "unsafe after dark", "lawless", "in the thieves' hands"};
const char* const kRespectWords[5] = {"scorned", "doubted", "heeded", "esteemed", "revered"};
const char* const kFearWords[5] = {"unafraid", "wary", "cautious", "afraid", "terrified"};

LedgerRow LevelRow(const char* name, int32_t now, int32_t before, const char* const (&words)[5],
                   const std::string& since) {
  return {name, std::to_string(now) + " of 100", ChangeText(now, before, since), Level(now, words)};
}

LedgerRow PeopleRow(const char* name, int32_t now, int32_t before, int64_t all, const std::string& since) {
  // An empty town gets a share of 0 instead of a division by zero. The floating-point product also
  // keeps a large head count times 100 from overflowing.
  const long double share = all > 0 ? static_cast<long double>(now) * 100 / static_cast<long double>(all) : 0;
  // Each share is rounded by itself, so the three classes need not add up to 100: one head in each
  // gives 33 % three times.
  return {name, std::to_string(now), ChangeText(now, before, since),
          std::to_string(static_cast<int64_t>(std::nearbyint(static_cast<double>(share)))) + " % of the town"};
}

}  // namespace

std::string GuardPaySentence(int32_t guards) {
  const int64_t pay = static_cast<int64_t>(guards) * kGuardPayPerDay;
  return "A guard costs " + Coins(kGuardPayPerDay) + " a day; " +
         (guards == 1 ? "your guard costs " : "your " + std::to_string(guards) + " guards cost ") + Coins(pay) +
         " a day.";
}

// `before` must be the snapshot that `firstDay` implies, since the flag only chooses the wording
// and not the numbers compared.
std::vector<LedgerRow> TownLedger(const AT& now, const AT& before, bool firstDay) {
  // The first day has no yesterday: its changes are counted from the morning play began.
  const std::string since = firstDay ? "this morning" : "yesterday";
  // Casting the first term makes the whole sum 64-bit.
  const int64_t people = static_cast<int64_t>(now[2]) + now[3] + now[4];
  const int64_t peopleBefore = static_cast<int64_t>(before[2]) + before[3] + before[4];
  // What a day brings in after the guards are paid: an income of 20 with pay of 26 gives -6,
  // worded below as "loses about 6 coins a day". A net of 0 counts as a gain.
  const int64_t net = DailyIncome(now) - static_cast<int64_t>(now[1]) * kGuardPayPerDay;
  std::vector<LedgerRow> rows;
  rows.push_back({"Treasury", Coins(now[0]), ChangeText(now[0], before[0], since),
                  (net >= 0 ? "gains about " : "loses about ") + Coins(net >= 0 ? net : -net) + " a day"});
  rows.push_back({"Income", Coins(DailyIncome(now)) + " a day", ChangeText(DailyIncome(now), DailyIncome(before), since),
                  "taxes of merchants, craftsmen and farmers"});
  rows.push_back({"Guards", std::to_string(now[1]), ChangeText(now[1], before[1], since),
                  "paid " + Coins(static_cast<int64_t>(now[1]) * kGuardPayPerDay) + " a day"});
  rows.push_back({"People", std::to_string(people), ChangeText(people, peopleBefore, since), "in all"});
  rows.push_back(PeopleRow("Merchants", now[2], before[2], people, since));
  rows.push_back(PeopleRow("Craftsmen", now[3], before[3], people, since));
  rows.push_back(PeopleRow("Farmers", now[4], before[4], people, since));
  rows.push_back(LevelRow("Prosperity", now[5], before[5], kProsperityWords, since));
  rows.push_back(LevelRow("Criminality", now[6], before[6], kCrimeWords, since));
  rows.push_back(LevelRow("Respect", now[7], before[7], kRespectWords, since));
  rows.push_back(LevelRow("Fear", now[8], before[8], kFearWords, since));
  return rows;
}
