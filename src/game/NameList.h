#pragma once
// The layout of the new-game lists: a count line, then names, one a line. A draw k in
// [0, count) takes the k-th name after the count (from 0); a name past the end of the
// file is empty. Shared by a new game and the content checker.

#include <cstdint>
#include <string>
#include <vector>

// The k-th name after the count on the 1-based line `countLine`; "" past the end.
// Costs nothing however far past the end k points.
std::string NameAfterCount(const std::vector<std::string>& lines, int countLine, int64_t k);

struct ListedName {
  std::string name;
  int line = 0;  // 1-based
};

// Every name a draw from a count of `count` can reach among the lines the file has.
std::vector<ListedName> ReachableNames(const std::vector<std::string>& lines, int countLine,
                                       int32_t count);
