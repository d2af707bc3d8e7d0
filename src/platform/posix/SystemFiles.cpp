// The file-system calls of a POSIX system, Linux's and the browser's (emscripten's):
// paths are bytes, and UTF-8 passes through as it is. What differs between the two
// (the program's arguments and folder, running programs, keeping written files) is in linux/ and web/.
#include "platform/SystemFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(utf8); }
std::string Utf8FromPath(const fs::path& path) { return path.string(); }
std::string GenericUtf8(const fs::path& path) { return path.generic_string(); }
// A POSIX path has one separator whatever joined it.
std::string WithSystemSeparators(const std::string& message) { return message; }

void UseParentTerminal() {}  // the program always has its terminal (or the page's console)

int OpenForReading(const std::string& path) {
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
  return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
}

std::FILE* OpenStream(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

std::FILE* CreateNewFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    const int error = errno;
    ::close(fd);
    std::remove(path.c_str());
    errno = error;
  }
  return f;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(getpid()); }

int FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) return errno != 0 ? errno : EIO;
  return 0;
}

int MoveFileOver(const std::string& from, const std::string& to) {
  return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string RealPath(const std::string& path) {
  std::error_code ec;
  fs::path real = fs::canonical(path, ec);
  return ec ? "" : real.string();
}

std::string OpenedFilePath(int fd) {
  char real[4096];
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), real, sizeof real);
  if (n > 0 && static_cast<size_t>(n) < sizeof real && real[0] == '/') return std::string(real, static_cast<size_t>(n));
  return "";
}

std::time_t FileModifiedTime(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : 0;
}

std::string MakeTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
  return mkdtemp(pattern.data()) ? pattern : "";
}

void SetEnvironment(const std::string& name, const std::string& value) {
  setenv(name.c_str(), value.c_str(), 1);
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return local;
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

bool CanWriteIn(const std::string& folder) { return access(folder.c_str(), W_OK) == 0; }

// A Debian package or `cmake --install` puts data beside the program (the browser
// build packs it so too); the data that comes with the program is never the player's
// to write.
bool InstalledBySetup(const std::string&) { return true; }

std::string SystemUserFolder() { return ""; }

// The system takes any name but the path separators, which the callers check.
bool NameReservedBySystem(const std::string&) { return false; }
