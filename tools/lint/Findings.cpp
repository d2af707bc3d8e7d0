#include "Findings.h"

#include "platform/GameError.h"

#include <algorithm>
#include <cctype>

void Findings::Add(Severity severity, const Where& where, std::string message) {
  all_.push_back({where, severity, std::move(message)});
}

// Splits "path:line: rest" when the line is a number; the path may itself hold ":".
static bool SplitLocated(const std::string& text, Where& where, std::string& rest) {
  size_t pos = 0;
  while ((pos = text.find(':', pos)) != std::string::npos) {
    size_t digits = pos + 1;
    size_t end = digits;
    while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
    if (end > digits && text.compare(end, 2, ": ") == 0) {
      where.file = text.substr(0, pos);
      where.line = std::stoi(text.substr(digits, std::min<size_t>(end - digits, 9)));
      rest = text.substr(end + 2);
      return true;
    }
    ++pos;
  }
  return false;
}

void Findings::FromGameError(const GameError& e, const Where& fallback) {
  Where where;
  std::string rest;
  if (SplitLocated(e.what(), where, rest)) {
    Error(where, rest);
    return;
  }
  Error(fallback, e.what());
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
