/*
 * Gathers findings and turns them into printed text. Each one passes through Add, which strips the
 * folder prefix and converts to UTF-8 before storing, so the prefix must be set before the first
 * finding comes in. Sorting works on a copy, and the counts feed the summary.
 */
#include "Findings.h"

#include "platform/TextFile.h"

#include <algorithm>

// Findings are printed in UTF-8, whatever the data files hold: a message quotes text
// from files of either encoding next to its own words (and "…"), so each character is
// kept where it is well-formed UTF-8 and any other byte is read as Latin-1.
std::string MessageInUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  for (size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // The lead byte tells how long the character claims to be; the range test and IsValidUtf8 then
    // decide whether the bytes bear that out.
    const size_t length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (c >= 0x80 && i + length <= bytes.size() && IsValidUtf8(bytes.substr(i, length))) {
      out.append(bytes.substr(i, length));
      i += length;
      continue;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      // Latin-1 codes equal Unicode code points, so two bytes are enough: 0xE9 becomes 0xC3 0xA9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
    ++i;
  }
  return out;
}

std::string Findings::Relative(std::string text) const {
  // An empty prefix would be found at position 0 for ever, and the loop below would not end.
  if (prefix_.empty()) return text;
  for (size_t at; (at = text.find(prefix_)) != std::string::npos;) text.erase(at, prefix_.size());
  return text;
}

void Findings::Add(Severity severity, const Where& where, std::string message) {
  // The prefix is taken out first, while the text still has the bytes the folder name was given
  // in; converted text might no longer match it.
  all_.push_back({{MessageInUtf8(Relative(where.file)), where.line}, severity, MessageInUtf8(Relative(std::move(message)))});
}

std::vector<Finding> Findings::Sorted() const {
  std::vector<Finding> sorted = all_;
  std::stable_sort(sorted.begin(), sorted.end(), [](const Finding& a, const Finding& b) {
    if (a.where.file != b.where.file) return a.where.file < b.where.file;
    return a.where.line < b.where.line;
  });
  return sorted;
}

int Findings::Count(Severity severity) const {
  return static_cast<int>(std::count_if(all_.begin(), all_.end(),
                                        [&](const Finding& f) { return f.severity == severity; }));
}

static const char* Word(Severity s) {
  switch (s) {
    case Severity::Error: return "error";
    case Severity::Warning: return "warning";
    case Severity::Note: return "note";
  }
  return "?";
}

std::string FormatFinding(const Finding& f) {
  return f.where.file + ":" + std::to_string(f.where.line) + ": " + Word(f.severity) + ": " +
         f.message;
}

static std::string Counted(int n, const char* word) {
  return std::to_string(n) + " " + word + (n == 1 ? "" : "s");
}

std::string Summary(const Findings& findings) {
  return Counted(findings.Count(Severity::Error), "error") + ", " +
         Counted(findings.Count(Severity::Warning), "warning") + ", " +
         Counted(findings.Count(Severity::Note), "note");
}
