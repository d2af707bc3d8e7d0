#pragma once
// The layout of an action's dialogue list: records of two lines, a requirement and
// the dialogue it starts. Shared by the town's actions and the content checker.

#include <optional>
#include <string>
#include <vector>

struct ActionRecord {
  std::string requirement;
  // Only the last record of a file with an odd number of lines has no name.
  std::optional<std::string> name;
  int line = 0;  // the 1-based line of the requirement; the name is on the next one
};

std::vector<ActionRecord> SplitActionList(const std::vector<std::string>& lines);
