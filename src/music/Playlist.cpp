#include "music/Playlist.h"

#include <algorithm>

TrackRecord TrackAt(const std::vector<std::string>& lines, int64_t k) {
  // Track k's name is on line 2k + 2; a negative k reads the first track.
  uint64_t nameIndex = 1 + 2 * static_cast<uint64_t>(std::max<int64_t>(k, 0));
  auto line = [&](uint64_t index) { return index < lines.size() ? lines[index] : std::string(); };
  TrackRecord track;
  track.name = line(nameIndex);
  track.length = line(nameIndex + 1);
  // Line numbers far past the end wrap, as the reader's own count of lines does.
  track.nameLine = static_cast<int>(nameIndex + 1);
  track.lengthLine = static_cast<int>(nameIndex + 2);
  track.listed = nameIndex + 1 < lines.size();
  return track;
}
