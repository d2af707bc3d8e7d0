#pragma once
// The walk shared by the story's key=value files (txts/Story.txt, txts/ActionTexts.txt):
// blank lines and "#" notes are passed over, a line without "=" is an error, and every
// other line is split at its first "=" and handed on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// One finding about a line: its number (from 1), whether the game passes over it
// (a warning) or keeps the default instead (an error), what is wrong, and the line.
struct KeyValueProblem {
  int32_t Line;
  bool Warning;
  std::string What;
  std::string Text;  // the line as written
};

// What a file's own reader makes of one key=value line: nothing when it took it.
struct KeyValueVerdict {
  bool Warning;
  std::string What;
};
using KeyValueTaker = std::function<std::optional<KeyValueVerdict>(const std::string& key, const std::string& value)>;

// Hands each key=value line to `take`; a line without "=" is noted as an error saying
// `withoutEquals`. Problems are noted in order of their lines (when `problems` is given).
void WalkKeyValueLines(const std::vector<std::string>& lines, const char* withoutEquals, const KeyValueTaker& take,
                       std::vector<KeyValueProblem>* problems);
