/*
 * Walks key=value lines, leaving each pair's meaning to the caller's `take` and gathering problems
 * instead of throwing.
 */
#include "state/KeyValueLines.h"

void WalkKeyValueLines(const std::vector<std::string>& lines, const char* withoutEquals, const KeyValueTaker& take,
                       std::vector<KeyValueProblem>* problems) {
  auto note = [&](size_t index, bool warning, std::string what) {
    if (problems) problems->push_back({static_cast<int32_t>(index + 1), warning, std::move(what), lines[index]});
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    // Only a "#" in the first column marks a note, and a line of spaces is not empty, so it ends
    // up as an error.
    if (line.empty() || line[0] == '#') continue;
    // The first "=" splits, so "a=b=c" gives key "a" and value "b=c"; spaces around it stay in
    // both.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) {
      note(i, false, withoutEquals);
      continue;
    }
    if (std::optional<KeyValueVerdict> verdict = take(line.substr(0, equals), line.substr(equals + 1)))
      note(i, verdict->Warning, std::move(verdict->What));
  }
}
