#pragma once
// A data file the game looks at again and again (the ending's requirement and the
// town's voices, in every game minute): read once, and again only when it changed,
// so the town does not open it hundreds of times a minute of real time. A change is
// told by the file's time of writing and size, which the system gives without
// opening it (an author's edit in a running game is seen at the next look). The
// system keeps those times in coarse steps (a few milliseconds on Linux, two seconds on
// some disks), so a file written again within a step of its last read, to the same
// size, would look unchanged: a file is trusted by its stamp only once it was older
// than kWriteTimeGrain when it was read; until then every look reads it again.

#include "platform/TextFile.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

inline constexpr std::chrono::seconds kWriteTimeGrain{2};

class WatchedLines {
public:
  // The file's lines as ReadLines gives them. A file that cannot be read throws its
  // GameError, and the same again at each look until the file changes, without
  // trying again.
  const std::vector<std::string>& Lines(const std::string& path);

private:
  struct Stamp {
    std::filesystem::file_time_type Written;
    uintmax_t Size = 0;
    bool operator==(const Stamp&) const = default;
  };
  static std::optional<Stamp> StampOf(const std::string& path);

  bool read_ = false;
  std::string path_;
  std::optional<Stamp> stamp_;  // empty: the file was not there
  bool settled_ = false;        // the file was older than a grain when it was read
  std::vector<std::string> lines_;
  std::string failure_;  // why it could not be read; empty when it was
};
