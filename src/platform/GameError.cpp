#include "platform/GameError.h"

#include <cstdio>

namespace {

// How much of an offending line a message quotes. A corrupt file can hold one line of
// a hundred megabytes; the player needs the start of it, not all of it.
constexpr size_t kQuotedBytes = 120;

// Where to cut `text` near `limit` bytes without splitting a UTF-8 character.
size_t CutPoint(const std::string& text, size_t limit) {
  if (text.size() <= limit) return text.size();
  size_t cut = limit;
  // Step back over continuation bytes (at most three) to the character's lead byte.
  for (int k = 0; k < 3 && cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80; ++k)
    --cut;
  return cut;
}

}  // namespace

std::string InQuotes(const std::string& text) {
  std::string quoted(1, '"');
  quoted.append(text).push_back('"');
  return quoted;
}

std::string QuoteForMessage(const std::string& text) {
  const size_t cut = CutPoint(text, kQuotedBytes);
  std::string out;
  out.reserve(cut + 8);
  for (size_t i = 0; i < cut; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20 || c == 0x7F) {  // NUL and the other control bytes
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += static_cast<char>(c);
    }
  }
  if (cut < text.size()) out += "\xE2\x80\xA6";  // "…"
  return out;
}

std::string DescribeAt(const std::string& path, int line, const std::string& what,
                       const std::string& text) {
  return path + ":" + std::to_string(line) + ": " + what + ": \"" + QuoteForMessage(text) + "\"";
}

std::string DescribeFile(const std::string& path, const std::string& what) {
  return path + ": " + what;
}

std::string PathsWithSeparator(const std::string& message, char separator) {
  std::string out = message;
  auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto slash = [](char c) { return c == '/' || c == '\\'; };
  for (size_t i = 0; i + 2 < out.size(); ++i) {
    const bool boundary = i == 0 || out[i - 1] == ' ' || out[i - 1] == '(' || out[i - 1] == '\n';
    size_t from = std::string::npos;
    if (boundary && isLetter(out[i]) && out[i + 1] == ':' && slash(out[i + 2])) from = i + 2;
    else if (boundary && out[i] == '\\' && out[i + 1] == '\\') from = i;
    if (from == std::string::npos) continue;
    size_t k = from;
    for (; k < out.size() && out[k] != ':' && out[k] != '"' && out[k] != '\n'; ++k)
      if (slash(out[k])) out[k] = separator;
    i = k;
  }
  return out;
}

void FailAt(const std::string& path, int line, const std::string& what,
            const std::string& text) {
  throw GameError(DescribeAt(path, line, what, text));
}

void FailFile(const std::string& path, const std::string& what) {
  throw GameError(DescribeFile(path, what));
}
