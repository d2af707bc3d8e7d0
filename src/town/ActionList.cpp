/*
 * Pairs lines purely by position, blank ones included: five lines give three records, the last
 * without a name.
 */
#include "town/ActionList.h"

std::vector<ActionRecord> SplitActionList(const std::vector<std::string>& lines) {
  std::vector<ActionRecord> records;
  for (size_t k = 0; k < lines.size(); k += 2) {
    ActionRecord record{lines[k], std::nullopt, static_cast<int>(k) + 1};
    if (k + 1 < lines.size()) record.name = lines[k + 1];
    records.push_back(std::move(record));
  }
  return records;
}
