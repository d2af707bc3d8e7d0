/*
 * Turns two snapshots of the town's attributes into sentences about the day, and formats the day
 * counter and the clock. DescribeDay passes each difference to a helper that adds a sentence only
 * when something moved, so the order of its calls is the order of the notice. Nothing here changes
 * the town or keeps state between calls.
 */
#include "town/DayWords.h"

#include <cstdio>

namespace {

std::string Plural(int64_t n, const std::string& one, const std::string& many) {
  return std::to_string(n) + " " + (n == 1 || n == -1 ? one : many);
}

// "3 merchants arrived", "1 farmer left"; nothing when the class kept its size.
void DescribeClass(std::vector<std::string>& out, int64_t change, const char* one, const char* many) {
  // The sign picks the verb and the count is printed positive: a change of -3 farmers reads "3
  // farmers left."
  if (change > 0) out.push_back(Plural(change, one, many) + " arrived.");
  if (change < 0) out.push_back(Plural(-change, one, many) + " left.");
}

// "Crime rose from 30 to 34."; nothing when it stayed.
void DescribeLevel(std::vector<std::string>& out, const char* name, int32_t before, int32_t after) {
  if (before == after) return;
  out.push_back(std::string(name) + (after > before ? " rose" : " fell") + " from " + std::to_string(before) +
                " to " + std::to_string(after) + ".");
}

}  // namespace

std::vector<std::string> DescribeDay(const AT& before, const AT& after) {
  std::vector<std::string> out;
  // Widened before subtracting, so two int32 values far apart cannot overflow the difference.
  int64_t coins = static_cast<int64_t>(after[0]) - before[0];
  if (coins > 0) out.push_back("The treasury gained " + Plural(coins, "coin", "coins") + ".");
  if (coins < 0) out.push_back("The treasury lost " + Plural(-coins, "coin", "coins") + ".");
  DescribeClass(out, static_cast<int64_t>(after[2]) - before[2], "merchant", "merchants");
  DescribeClass(out, static_cast<int64_t>(after[3]) - before[3], "craftsman", "craftsmen");
  DescribeClass(out, static_cast<int64_t>(after[4]) - before[4], "farmer", "farmers");
  DescribeLevel(out, "Crime", before[6], after[6]);
  DescribeLevel(out, "Respect", before[7], after[7]);
  DescribeLevel(out, "Fear", before[8], after[8]);
  // Callers get at least one sentence, even when none of the compared values moved.
  if (out.empty()) out.push_back("A quiet day: nothing changed.");
  return out;
}

std::string DayText(int32_t daysPassed) { return "Day " + std::to_string(daysPassed); }

std::string HourText(int32_t gameTime) {
  // The second modulo keeps negative times in the day: -30 becomes 1410, shown as 23:30.
  int32_t minute = ((gameTime % 1440) + 1440) % 1440;
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", minute / 60, minute % 60);
  return text;
}
