#pragma once
// The few file-system calls that differ between the systems the game runs on. Paths
// are UTF-8 everywhere in the game; these turn them into what the system takes (wide
// strings on Windows) and back. windows/ implements this header; Linux and the browser
// share posix/, each with its own linux/ or web/ for the few calls that differ.

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// A UTF-8 path as a std::filesystem path, and back. Use these, never path(string) or
// path.string(), wherever a path may hold more than ASCII.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string Utf8FromPath(const std::filesystem::path& path);
// The path with "/" between its parts, in UTF-8.
std::string GenericUtf8(const std::filesystem::path& path);

// A message as the player is shown it: on Windows the paths in it with the system's
// backslash alone (the game joins its own parts with "/"); elsewhere as it is.
std::string WithSystemSeparators(const std::string& message);

// The program's arguments (without the program's name) in UTF-8, whatever the
// system's code page.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// The same, as argc and argv (the program's name first) for code that takes them so.
class Utf8Arguments {
public:
  Utf8Arguments(int argc, char** argv);
  int Count() const { return static_cast<int>(args_.size()); }
  char** Values() { return pointers_.data(); }

private:
  std::vector<std::string> args_;
  std::vector<char*> pointers_;
};

// A game built as a windowed program (Windows) has no console: connects its standard
// output and error to the terminal it was started from, when there is one and they
// are not redirected already, so --help and --version can be read there.
void UseParentTerminal();

// Runs a program found on the search path with these arguments (the first is its
// name), without a shell, and waits for it: its exit status, or -1 when it could not
// be started.
int RunProgram(const std::vector<std::string>& args);

// This program started again with these arguments (the program's name not among
// them), as a new story is played from the start: on Linux it replaces this one and
// returns only when that fails (false); on Windows it starts beside this one, which
// ends as usual when this returns true. False where a program cannot be started again
// (the browser: CanStartProgramAgain).
bool StartProgramAgain(const std::vector<std::string>& args);
bool CanStartProgramAgain();

// A descriptor for reading the file (read/fstat/close), that never waits on a pipe or
// a device; -1 with errno set when it cannot be opened.
int OpenForReading(const std::string& path);

// The file opened as std::fopen does with that mode ("rb", "wb"); null with errno set.
std::FILE* OpenStream(const std::string& path, const char* mode);

// A new file opened for writing ("wb"), made only when no file of that name exists
// yet, so no other program or game writes into it: null with errno set (EEXIST when
// the name is taken).
std::FILE* CreateNewFile(const std::string& path);

// This running program's process number, to tell its files from another game's.
unsigned long ProcessNumber();

// Forces what was written to the file onto the disk: 0, or the error number.
int FlushToDisk(std::FILE* file);

// Moves the finished file `from` over `to` in one step, through to the disk, so a crash
// leaves the old content or the new: 0, or the error number.
int MoveFileOver(const std::string& from, const std::string& to);

// Makes a file just written and moved into place last beyond this run, where the
// system keeps such files apart from the running program (the browser copies them to
// its IndexedDB): empty when it is kept, else why not, in words.
std::string KeepWrittenFile(const std::string& path);

// Whether KeepWrittenFile can fail at all: true where written files are kept apart.
bool WrittenFilesKeptApart();

// The path of an existing file or folder with every link followed, spelt the way
// OpenedFilePath spells it; empty when it does not exist or cannot be told.
std::string RealPath(const std::string& path);

// The real path of the file opened as descriptor `fd`, asked of the system in one
// call; empty when the system cannot tell.
std::string OpenedFilePath(int fd);

// When the file was last written; 0 when that cannot be told.
std::time_t FileModifiedTime(const std::string& path);

// A new, empty folder in the system's temporary folder, its name starting with
// `prefix`; empty when none can be made.
std::string MakeTemporaryFolder(const std::string& prefix);

// Sets an environment variable for this program and those it starts.
void SetEnvironment(const std::string& name, const std::string& value);

// The moment in the local time zone (thread-safe).
std::tm LocalTime(std::time_t when);

// Removes a file; errors are ignored (used to clean up after a failed write).
void RemoveFile(const std::string& path);

// Whether the player may create files in the folder.
bool CanWriteIn(const std::string& folder);

// Whether the program beside that folder was set up by an installer (its files then
// belong to the system, never to be written), rather than unpacked by the player.
bool InstalledBySetup(const std::string& programFolder);

// Where the player's own files go when not beside the data: empty when the system has
// no such place, the XDG rule decides (Linux).
std::string SystemUserFolder();

// Whether the system refuses this name for a file (Windows: CON, PRN, AUX, NUL, COM1-9,
// LPT1-9 with any extension, or a name ending in a dot or a space), in any component.
bool NameReservedBySystem(const std::string& name);

// The Windows rule for one name, for every system: a story that names such a file
// cannot be played on Windows, and the checker says so.
bool IsWindowsReservedName(const std::string& component);
// Whether any component of the path (split at "/", "\\" and ":") is such a name.
bool HasWindowsReservedName(const std::string& path);
