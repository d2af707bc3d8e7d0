// The file-system calls on Windows: UTF-8 inside the game, UTF-16 at every Windows
// call, so a folder named in any language works.
#include "platform/SystemFiles.h"

#include "platform/DataFolder.h"
#include "platform/GameError.h"

#include <SDL.h>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
#include <shellapi.h>

namespace fs = std::filesystem;

namespace {

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                              nullptr, nullptr);
  std::string utf8(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), n, nullptr,
                      nullptr);
  return utf8;
}

// The error number the C library would give for a Windows error.
int ErrnoOf(DWORD error) {
  switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS: return EEXIST;
    default: return EIO;
  }
}

}  // namespace

fs::path PathFromUtf8(const std::string& utf8) { return fs::path(Wide(utf8)); }
std::string Utf8FromPath(const fs::path& path) { return Utf8(path.wstring()); }
std::string GenericUtf8(const fs::path& path) { return Utf8(path.generic_wstring()); }
std::string WithSystemSeparators(const std::string& message) { return PathsWithSeparator(message, '\\'); }

std::vector<std::string> ProgramArguments(int, char**) {
  // The narrow arguments are in the ANSI code page and lose what it cannot spell.
  std::vector<std::string> args;
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 1; i < count; ++i) args.push_back(Utf8(wide[i]));
  LocalFree(wide);
  return args;
}

void UseParentTerminal() {
  auto redirected = [](DWORD which) {
    HANDLE h = GetStdHandle(which);
    return h != nullptr && h != INVALID_HANDLE_VALUE && GetFileType(h) != FILE_TYPE_UNKNOWN;
  };
  if (redirected(STD_OUTPUT_HANDLE) && redirected(STD_ERROR_HANDLE)) return;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;  // started from the desktop
  if (!redirected(STD_OUTPUT_HANDLE)) std::freopen("CONOUT$", "w", stdout);
  if (!redirected(STD_ERROR_HANDLE)) std::freopen("CONOUT$", "w", stderr);
}

namespace {

// One argument as CommandLineToArgvW reads it back: quoted, with backslashes doubled
// before a quote.
std::wstring QuoteArgument(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L"\"";
}

}  // namespace

int RunProgram(const std::vector<std::string>& args) {
  if (args.empty()) return -1;
  std::wstring line;
  for (const std::string& a : args) line += (line.empty() ? L"" : L" ") + QuoteArgument(Wide(a));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &process))
    return -1;
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  bool known = GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return known ? static_cast<int>(code) : -1;
}

int OpenForReading(const std::string& path) {
  if (NameReservedBySystem(path)) {  // a device, never a file: not even opened
    errno = EINVAL;
    return -1;
  }
  return _wopen(Wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

std::FILE* OpenStream(const std::string& path, const char* mode) {
  if (NameReservedBySystem(path)) {
    errno = EINVAL;
    return nullptr;
  }
  return _wfopen(Wide(path).c_str(), Wide(mode).c_str());
}

std::FILE* CreateNewFile(const std::string& path) {
  if (NameReservedBySystem(path)) {
    errno = EINVAL;
    return nullptr;
  }
  // CREATE_NEW fails when the name is taken, as O_EXCL does: the file is ours alone.
  HANDLE h = CreateFileW(Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    errno = ErrnoOf(GetLastError());
    return nullptr;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(h), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(h);
    DeleteFileW(Wide(path).c_str());
    errno = EIO;
    return nullptr;
  }
  std::FILE* f = _fdopen(fd, "wb");
  if (!f) {
    const int error = errno;
    _close(fd);  // closes the handle too
    DeleteFileW(Wide(path).c_str());
    errno = error;
  }
  return f;
}

unsigned long ProcessNumber() { return static_cast<unsigned long>(GetCurrentProcessId()); }

int FlushToDisk(std::FILE* file) {
  if (std::fflush(file) != 0) return errno != 0 ? errno : EIO;
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file)));
  if (handle == INVALID_HANDLE_VALUE || !FlushFileBuffers(handle)) return ErrnoOf(GetLastError());
  return 0;
}

int MoveFileOver(const std::string& from, const std::string& to) {
  if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  const DWORD error = GetLastError();
  // A folder in the file's place is refused as "access denied"; say what it is, as
  // rename() does on Linux.
  const DWORD target = GetFileAttributesW(Wide(to).c_str());
  if (target != INVALID_FILE_ATTRIBUTES && (target & FILE_ATTRIBUTE_DIRECTORY)) return EISDIR;
  return ErrnoOf(error);
}

namespace {

// The path of an open handle as Windows spells it, without the "\\?\" it puts in front.
std::string FinalPathOf(HANDLE handle) {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetFinalPathNameByHandleW(handle, buffer.data(), static_cast<DWORD>(buffer.size()),
                                        FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return "";
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(n + 1);  // n is the room needed
  }
  if (buffer.rfind(L"\\\\?\\UNC\\", 0) == 0) buffer = L"\\\\" + buffer.substr(8);
  else if (buffer.rfind(L"\\\\?\\", 0) == 0) buffer = buffer.substr(4);
  return Utf8(buffer);
}

}  // namespace

std::string RealPath(const std::string& path) {
  if (NameReservedBySystem(path)) return "";
  // No access asked for: only the name is read. Backup semantics open a folder too.
  HANDLE h = CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return "";
  std::string real = FinalPathOf(h);
  CloseHandle(h);
  return real;
}

std::string OpenedFilePath(int fd) {
  HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  return h == INVALID_HANDLE_VALUE ? "" : FinalPathOf(h);
}

std::time_t FileModifiedTime(const std::string& path) {
  struct _stat64 info {};
  return _wstat64(Wide(path).c_str(), &info) == 0 ? static_cast<std::time_t>(info.st_mtime) : 0;
}

std::string MakeTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) return "";
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path folder = base / PathFromUtf8(prefix + std::to_string(GetCurrentProcessId()) + "-" +
                                          std::to_string(GetTickCount64() + attempt));
    if (CreateDirectoryW(folder.wstring().c_str(), nullptr)) return Utf8FromPath(folder);
  }
  return "";
}

void SetEnvironment(const std::string& name, const std::string& value) {
  SetEnvironmentVariableW(Wide(name).c_str(), Wide(value).c_str());
  _wputenv_s(Wide(name).c_str(), Wide(value).c_str());
}

std::tm LocalTime(std::time_t when) {
  std::tm local{};
  localtime_s(&local, &when);
  return local;
}

void RemoveFile(const std::string& path) { DeleteFileW(Wide(path).c_str()); }

bool CanWriteIn(const std::string& folder) {
  // Folder attributes say nothing about permissions: try to make a file there.
  std::wstring probe = Wide(folder) + L"\\.vellmoor-write-test";
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  CloseHandle(h);
  return true;
}

std::string ProgramFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return "";
    if (n < buffer.size()) {
      buffer.resize(n);
      break;
    }
    buffer.resize(buffer.size() * 2);  // a long path: try again with more room
  }
  return Utf8FromPath(fs::path(buffer).parent_path());
}

// The installer leaves its uninstaller beside the program; an unpacked zip has none,
// and its folder is the player's own.
bool InstalledBySetup(const std::string& programFolder) {
  std::error_code ec;
  return !programFolder.empty() && fs::exists(PathFromUtf8(programFolder) / L"uninstall.exe", ec);
}

std::string SystemUserFolder() {
  // %APPDATA%\Vellmoor\, made by SDL when missing.
  char* pref = SDL_GetPrefPath("", "Vellmoor");
  if (!pref) return "";
  std::string folder = pref;
  SDL_free(pref);
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

bool NameReservedBySystem(const std::string& name) { return HasWindowsReservedName(name); }

// The file system keeps what is written.
std::string KeepWrittenFile(const std::string&) { return ""; }
bool WrittenFilesKeptApart() { return false; }

bool CanStartProgramAgain() { return true; }

// A new process of this program's own file; this one then ends.
bool StartProgramAgain(const std::vector<std::string>& args) {
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (n == 0) return false;
    if (n < program.size()) {
      program.resize(n);
      break;
    }
    program.resize(program.size() * 2);
  }
  std::wstring line = QuoteArgument(program);
  for (const std::string& a : args) line += L" " + QuoteArgument(Wide(a));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}
