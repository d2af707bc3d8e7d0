#include "platform/TextFile.h"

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
