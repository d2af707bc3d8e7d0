#pragma once
// Whether another running game plays from the same saves folder. Each game holds a
// lock on a file in the folder for as long as it runs; the system lets it go when
// the game ends, however it ends, so a crashed game never leaves the folder locked.

#include <string>

class FolderLock {
public:
  enum class State {
    Held,           // this game holds the folder
    HeldByAnother,  // another running game holds it
    NotTaken,       // the folder does not exist (yet), or cannot hold the lock file
  };
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Tries to take the folder's lock, unless this game holds it already. Never makes
  // the folder.
  State Take(const std::string& folder);

private:
  int fd_ = -1;
};
