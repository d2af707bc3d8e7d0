// The calls of SystemFiles.h that are Linux's own; the rest are POSIX (posix/).
#include "platform/SystemFiles.h"

#include "platform/DataFolder.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  // With argc 0 there is no program name to skip, so the range is empty instead of starting past
  // its end.
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

int RunProgram(const std::vector<std::string>& args) {
  if (args.empty()) return -1;
  // argv holds pointers into these strings, so they must stay unchanged until the spawn has
  // returned.
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  // A signal can interrupt the wait while the child still runs; only another error gives up.
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  // A child killed by a signal has no exit code and gives -1, like a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ProgramFolder() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  return ec ? "" : program.parent_path().string();
}

// The file system keeps what is written.
std::string KeepWrittenFile(const std::string&) { return ""; }
bool WrittenFilesKeptApart() { return false; }

bool CanStartProgramAgain() { return true; }

bool StartProgramAgain(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"/proc/self/exe"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  ::execv("/proc/self/exe", argv.data());
  // Reached only when execv fails, since success replaces the running program.
  return false;
}
