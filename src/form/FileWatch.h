#pragma once
// Which of the screen's files changed on disk since the game read them, for author
// mode's live reload. A file's state is its stamp (StampOnDisk): the watch takes it
// when the game is about to read the file, and again at each look of the watch timer.
// A save that lands between the reading of a screen and the timer's next look is
// therefore seen at that look, whichever phase of the tick it falls in.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// What a file looks like on disk, to see that it changed: its size and write time,
// or "" when it is not there.
std::string StampOnDisk(const std::string& path);

class FileWatch {
public:
  using StampOf = std::function<std::string(const std::string& path)>;

  // The game is about to read `path`, which is `stamp` on disk now. A file read more
  // than once between two looks keeps its first stamp: a later read (the checker's
  // after a reload) must not hide a save that the screen was not made from.
  void NoteRead(const std::string& path, const std::string& stamp);

  // One look at the files of the screen on screen (paths as the game reads them):
  // whether one of them is not as the game last read it or, for a file not read
  // since, as the last look saw it. A file never read nor seen is only noted.
  bool Look(const std::vector<std::string>& paths, const StampOf& stampOf);

private:
  std::map<std::string, std::string> known_;  // path -> its stamp as last read or seen
  std::set<std::string> readSinceLook_;
};
