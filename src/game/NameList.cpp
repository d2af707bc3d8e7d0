/*
 * Finds names by their distance from the count line, whose 1-based number is also the 0-based
 * index of the line after it.
 */
#include "game/NameList.h"

#include <algorithm>

std::string NameAfterCount(const std::vector<std::string>& lines, int countLine, int64_t k) {
  // A negative draw reads the first name, as skipping a negative count skips nothing.
  uint64_t index = static_cast<uint64_t>(std::max(countLine, 0)) +
                   static_cast<uint64_t>(std::max<int64_t>(k, 0));
  return index < lines.size() ? lines[index] : std::string();
}

std::vector<ListedName> ReachableNames(const std::vector<std::string>& lines, int countLine,
                                       int32_t count) {
  std::vector<ListedName> names;
  for (int64_t k = 0; k < count; ++k) {
    size_t index = static_cast<size_t>(countLine) + static_cast<size_t>(k);
    // A count larger than the list stops here, so no empty names are added.
    if (index >= lines.size()) break;
    names.push_back({lines[index], static_cast<int>(index) + 1});
  }
  return names;
}
