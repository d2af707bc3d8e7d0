#include "platform/TextFile.h"

#include "platform/GameError.h"
#include "platform/StoryFolder.h"
#include "platform/SystemFiles.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const std::string kUtf8ByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.emplace_back(text.substr(start, i - start));
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = ++i;
    } else {
      ++i;
    }
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

namespace {

// A size as the refusal says it, rounded up: in KB below a megabyte, so that a
// 98 KB file over a 64 KB limit is not "1 MB; at most 1 MB".
std::string SizeText(uint64_t bytes) {
  constexpr uint64_t kKilobyte = 1024;
  if (bytes < kMegabyte) return std::to_string((bytes + kKilobyte - 1) / kKilobyte) + " KB";
  return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

std::string WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file; refused";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file; refused";
#ifdef S_ISSOCK  // not every system has sockets in its file system
  if (S_ISSOCK(mode)) return "is a socket, not a file; refused";
#endif
  return "is not a regular file; refused";
}

// LF, CR and CR LF each end one line.
size_t CountLineBreaks(std::string_view text) {
  size_t breaks = static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n')) ++breaks;
  return breaks;
}

[[noreturn]] void FailTooLarge(const std::string& path, uint64_t size, const FileLimit& limit) {
  FailFile(path, "is too large for " + std::string(limit.Kind) + " (" + SizeText(size) +
                     "; at most " + SizeText(limit.Bytes) + ")");
}

void CheckStat(const std::string& path, const struct stat& st, const FileLimit& limit) {
  if (!S_ISREG(st.st_mode)) FailFile(path, WhatItIs(st.st_mode));
  if (static_cast<uint64_t>(st.st_size) > limit.Bytes) FailTooLarge(path, st.st_size, limit);
}

// Closes the descriptor however the read ends.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() { if (fd >= 0) ::close(fd); }
};

// The FileReadsNoted living on this thread, oldest first; only the thread that made
// one hears of its reads (the checker decodes pictures on helper threads).
thread_local std::vector<const FileReadsNoted*> tReadNotes;

std::atomic<uint64_t> filesOpened{0};

}  // namespace

uint64_t FilesOpenedToRead() { return filesOpened.load(); }

FileReadsNoted::FileReadsNoted(std::function<void(const std::string& path)> note) : note_(std::move(note)) {
  tReadNotes.push_back(this);
}

FileReadsNoted::~FileReadsNoted() { tReadNotes.erase(std::find(tReadNotes.begin(), tReadNotes.end(), this)); }

std::string ReadFileBytes(const std::string& path, const FileLimit& limit) {
  ++filesOpened;
  if (!tReadNotes.empty()) tReadNotes.back()->Note(path);
  if (std::string inside; InStoryArchive(path, inside)) return ReadFromStoryArchive(inside, path, limit);
  FileDescriptor file{OpenForReading(path)};
  if (file.fd < 0) FailFile(path, std::string("cannot open the file (") + std::strerror(errno) + ")");
  CheckOpenedInsideStory(path, file.fd);
  if (limit.OwnFolderOnly) CheckOpenedInOwnFolder(path, file.fd);
  struct stat st {};
  if (::fstat(file.fd, &st) != 0)
    FailFile(path, std::string("cannot read the file (") + std::strerror(errno) + ")");
  CheckStat(path, st, limit);
  std::string bytes(static_cast<size_t>(st.st_size), '\0');
  size_t filled = 0;
  for (;;) {
    if (filled == bytes.size()) {
      if (bytes.size() > limit.Bytes) FailTooLarge(path, bytes.size(), limit);
      bytes.resize(bytes.size() + 4096);  // the file grew since it was measured
    }
    ssize_t got = ::read(file.fd, bytes.data() + filled, bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) FailFile(path, std::string("cannot read the file (") + std::strerror(errno) + ")");
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  if (filled > limit.Bytes) FailTooLarge(path, filled, limit);
  bytes.resize(filled);
  return bytes;
}

std::vector<std::string> ReadLines(const std::string& path, const FileLimit& limit) {
  std::string bytes = ReadFileBytes(path, limit);
  if (CountLineBreaks(bytes) > limit.Lines())
    FailFile(path, "has too many lines for " + std::string(limit.Kind) + " (at most " +
                       std::to_string(limit.Lines()) + ")");
  // Many editors start a UTF-8 file with a byte-order mark; it is no part of the
  // first line.
  if (bytes.rfind(kUtf8ByteOrderMark, 0) == 0) bytes.erase(0, kUtf8ByteOrderMark.size());
  return SplitLines(bytes);
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  if (text.empty()) return std::nullopt;
  size_t pos = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    pos = 1;
  }
  if (pos == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; pos < text.size(); ++pos) {
    char c = text[pos];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > int64_t{1} << 31) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

namespace {

// The whole text as a decimal number, whatever the locale; false when it is not one or
// is out of range. LLVM's libc++ (the browser build's) has no from_chars for doubles;
// its strtod reads the same numbers where the locale is "C", as it always is there.
bool WholeDecimal(std::string_view text, double& value) {
#ifdef _LIBCPP_VERSION
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  return errno == 0 && end == copy.c_str() + copy.size();
#else
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  return err == std::errc() && end == text.data() + text.size();
#endif
}

}  // namespace

std::optional<double> ParseReal(std::string_view text) {
  size_t b = text.find_first_not_of(' ');
  if (b == std::string_view::npos) return std::nullopt;
  size_t e = text.find_last_not_of(' ');
  std::string_view core = text.substr(b, e - b + 1);
  bool plus = !core.empty() && core[0] == '+';
  if (plus) core.remove_prefix(1);
  if (core.empty() || (plus && core[0] == '-')) return std::nullopt;  // one sign at most
  // Only plain decimals: digits, one ".", an optional exponent; no "inf" or "nan".
  for (char c : core)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == 'e' ||
          c == 'E' || c == '+'))
      return std::nullopt;
  double value = 0;
  if (!WholeDecimal(core, value)) return std::nullopt;
  return value;
}

LineReader::LineReader(const std::string& path, const FileLimit& limit)
    : path_(path), lines_(ReadLines(path, limit)) {}

LineReader::LineReader(std::string path, std::vector<std::string> lines)
    : path_(std::move(path)), lines_(std::move(lines)) {}

std::string LineReader::ReadLine() {
  std::string line = next_ < lines_.size() ? lines_[next_] : std::string();
  ++next_;
  return line;
}

int32_t LineReader::ReadInt(const char* what) {
  std::string line = ReadLine();
  auto value = ParseInt32(line);
  if (!value) Fail(what, line);
  return *value;
}

double LineReader::ReadReal(const char* what) {
  std::string line = ReadLine();
  auto value = ParseReal(line);
  if (!value) Fail(what, line);
  return *value;
}

void LineReader::Fail(const std::string& what, const std::string& text) const {
  FailAt(path_, LineNo(), what, text);
}

void CheckDataName(const std::string& name, const std::string& kind) {
  std::filesystem::path p = PathFromUtf8(name);
  bool bad = p.is_absolute() || p.has_root_name() || (!name.empty() && (name[0] == '/' || name[0] == '\\'));
  for (const auto& part : p)
    if (part == "..") bad = true;
  if (name.find('\0') != std::string::npos) bad = true;
  if (bad)
    throw GameError("the " + kind + " name \"" + QuoteForMessage(name) +
                    "\" leaves the game folder (absolute or with \"..\"); refused");
  if (NameReservedBySystem(name))
    throw GameError("the " + kind + " name \"" + QuoteForMessage(name) +
                    "\" is a device name on this system (CON, NUL, COM1..., or ending in a dot or a "
                    "space); refused");
}

void CheckDataName(const std::string& name, const std::string& kind, const std::string& asFile) {
  try {
    CheckDataName(name, kind);
  } catch (const GameError& e) {
    FailFile(asFile, e.what());
  }
}
