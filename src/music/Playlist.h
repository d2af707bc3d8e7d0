#pragma once
// The layout of a playlist: a count on the first line, then a name and a length in
// whole seconds per track. Shared by the soundtrack player and the content checker.

#include <cstdint>
#include <string>
#include <vector>

struct TrackRecord {
  std::string name, length;  // "" for lines past the end of the file
  int nameLine = 0, lengthLine = 0;  // 1-based
  bool listed = false;  // both lines are in the file
};

// The k-th track (from 0); costs nothing however far past the end k points.
TrackRecord TrackAt(const std::vector<std::string>& lines, int64_t k);
