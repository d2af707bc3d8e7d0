#include "platform/FolderLock.h"

#ifdef _WIN32
#include "platform/SystemFiles.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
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
  if (fd_ >= 0) ::close(fd_);
}

FolderLock::State FolderLock::Take(const std::string& folder) {
  if (fd_ >= 0) return State::Held;
  const std::string path = (folder.empty() ? std::string(".") : folder) + kLockFile;
#ifdef _WIN32
  // Opened with no sharing: a second game's open fails with a sharing violation for
  // as long as this one runs, and Windows closes the file when the game ends.
  HANDLE h = CreateFileW(PathFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_SHARING_VIOLATION ? State::HeldByAnother : State::NotTaken;
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_RDWR | _O_NOINHERIT);
  if (fd < 0) {
    CloseHandle(h);
    return State::NotTaken;
  }
#else
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return State::NotTaken;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool busy = errno == EWOULDBLOCK;
    ::close(fd);
    return busy ? State::HeldByAnother : State::NotTaken;
  }
#endif
  fd_ = fd;
  return State::Held;
}
