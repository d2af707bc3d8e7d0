#pragma once
// Suggestions for a misspelt name: the closest of the known names, when it is close
// enough to be what the author meant ("Curch" -> "Church", "pray" -> "Pray").

#include <optional>
#include <string>
#include <vector>

// The edit distance (insertions, deletions, substitutions, two neighbours swapped)
// between two names, where a change of case alone costs nothing.
int NameDistance(const std::string& a, const std::string& b);

// The known name nearest to `wrong`, if it is within two edits (one for short names).
std::optional<std::string> NearestName(const std::string& wrong, const std::vector<std::string>& known);
