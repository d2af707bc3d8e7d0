#include "platform/FolderLock.h"

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {
// A hidden file beside the slots; nothing is ever written into it.
const char* const kLockFile = "/.vellmoor-playing";
}  // namespace

FolderLock::~FolderLock() {
#ifndef _WIN32
  if (fd_ >= 0) ::close(fd_);
#endif
}

FolderLock::State FolderLock::Take(const std::string& folder) {
#ifdef _WIN32
  (void)folder;
  return State::NotTaken;
#else
  if (fd_ >= 0) return State::Held;
  const std::string path = (folder.empty() ? std::string(".") : folder) + kLockFile;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return State::NotTaken;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? State::HeldByAnother : State::NotTaken;
  }
  fd_ = fd;
  return State::Held;
#endif
}
