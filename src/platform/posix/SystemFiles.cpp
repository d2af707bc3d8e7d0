// The file-system calls on Linux: paths are bytes, and UTF-8 passes through as it is.
#include "platform/SystemFiles.h"

#include "platform/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(utf8); }
std::string Utf8FromPath(const fs::path& path) { return path.string(); }
std::string GenericUtf8(const fs::path& path) { return path.generic_string(); }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

void UseParentTerminal() {}  // a Linux program always has its terminal

int RunProgram(const std::vector<std::string>& args) {
  if (args.empty()) return -1;
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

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

std::string ProgramFolder() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "" : program.parent_path().string();
}

// A Debian package or `cmake --install` puts data beside the program; the data that
// comes with the program is never the player's to write.
bool InstalledBySetup(const std::string&) { return true; }

std::string SystemUserFolder() { return ""; }

// Linux takes any name but the path separators, which the callers check.
bool NameReservedBySystem(const std::string&) { return false; }
