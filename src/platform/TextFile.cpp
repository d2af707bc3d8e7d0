#include "platform/TextFile.h"

#include "platform/GameError.h"
#include "platform/Host.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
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

std::string Megabytes(uint64_t bytes) {
  return std::to_string((bytes + kMegabyte - 1) / kMegabyte) + " MB";
}

std::string WhatItIs(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe, not a file; refused";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file; refused";
  if (S_ISSOCK(mode)) return "is a socket, not a file; refused";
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
  FailFile(path, "is too large for " + std::string(limit.Kind) + " (" + Megabytes(size) +
                     "; at most " + Megabytes(limit.Bytes) + ")");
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

}  // namespace

std::string ReadFileBytes(const std::string& path, const FileLimit& limit) {
  // Without O_NONBLOCK, opening a pipe waits for a writer that may never come.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (file.fd < 0) FailFile(path, std::string("cannot open the file (") + std::strerror(errno) + ")");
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

// The whole text as a decimal number, independent of the locale; false when it is not
// one or is out of range. The browser's C++ library (libc++ 13) has no from_chars for
// doubles; its strtod reads the same numbers there, where the locale is always "C".
bool WholeDecimal(std::string_view text, double& value) {
#ifdef __EMSCRIPTEN__
  std::string copy(text);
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

std::string WriteFailureCause(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return "the disk is full";
    case EROFS:
    case EACCES:
    case EPERM:
      return "the folder is read-only";
    default:
      return std::strerror(error);
  }
}

namespace {

// Writes every line with CR LF and forces it to the disk; the error number of the
// first step that failed, or 0.
int WriteAndSync(FILE* f, const std::vector<std::string>& lines) {
  auto failed = [] { return errno != 0 ? errno : EIO; };
  errno = 0;
  for (const std::string& line : lines)
    if (std::fwrite(line.data(), 1, line.size(), f) != line.size() || std::fwrite("\r\n", 1, 2, f) != 2)
      return failed();
  if (std::fflush(f) != 0 || fsync(fileno(f)) != 0) return failed();
  return 0;
}

}  // namespace

void WriteLinesAtomically(const std::string& path, const std::vector<std::string>& lines) {
  namespace fs = std::filesystem;
  fs::path target(path);
  std::error_code ec;
  if (target.has_parent_path()) {
    fs::create_directories(target.parent_path(), ec);
    if (ec) FailFile(path, "cannot create its folder: " + WriteFailureCause(ec.value()));
  }
  // The temporary file is named here only for the operating system; errors name the
  // file the player knows.
  std::string temp = path + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) FailFile(path, WriteFailureCause(errno));
  int error = WriteAndSync(f, lines);
  if (std::fclose(f) != 0 && error == 0) error = errno != 0 ? errno : EIO;
  if (error != 0) {
    std::remove(temp.c_str());
    FailFile(path, WriteFailureCause(error));
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = errno;
    std::remove(temp.c_str());
    FailFile(path, WriteFailureCause(error));
  }
  KeepWrittenFile(path);
}

void CheckDataName(const std::string& name, const std::string& kind) {
  std::filesystem::path p(name);
  bool bad = p.is_absolute() || (!name.empty() && (name[0] == '/' || name[0] == '\\'));
  for (const auto& part : p)
    if (part == "..") bad = true;
  if (name.find('\0') != std::string::npos) bad = true;
  if (bad)
    throw GameError("the " + kind + " name \"" + QuoteForMessage(name) +
                    "\" leaves the game folder (absolute or with \"..\"); refused");
}

// Well-formed UTF-8 only: a lead byte's second byte is narrowed where a wider range
// would spell a character in too many bytes, a UTF-16 surrogate or a code point past
// U+10FFFF. Such bytes are not text in UTF-8, so the line is Latin-1.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra;
    unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
    if (c < 0x80) extra = 0;
    else if (c >= 0xC2 && c <= 0xDF) extra = 1;
    else if ((c & 0xF0) == 0xE0) extra = 2;
    else if (c >= 0xF0 && c <= 0xF4) extra = 3;
    else return false;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
    if (i + extra >= s.size() && extra > 0) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char next = static_cast<unsigned char>(s[i + k]);
      if ((next >> 6) != 0x2) return false;
      if (k == 1 && (next < lo || next > hi)) return false;
    }
    i += extra + 1;
  }
  return true;
}

std::string ToDisplayUtf8(std::string_view bytes) {
  if (IsValidUtf8(bytes)) return std::string(bytes);
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::vector<Utf8Character> DecodeUtf8(std::string_view utf8) {
  std::vector<Utf8Character> out;
  out.reserve(utf8.size());
  size_t i = 0;
  while (i < utf8.size()) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    size_t extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    if (i + extra >= utf8.size() && extra > 0) extra = utf8.size() - i - 1;  // cut short
    for (size_t k = 1; k <= extra; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back({code, i});
    i += extra + 1;
  }
  return out;
}

std::u32string DisplayCharacters(std::string_view bytes) {
  std::u32string out;
  for (const Utf8Character& c : DecodeUtf8(ToDisplayUtf8(bytes))) out += c.Code;
  return out;
}
