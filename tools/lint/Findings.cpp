#include "Findings.h"

#include <algorithm>

std::string Findings::Relative(std::string text) const {
  if (prefix_.empty()) return text;
  for (size_t at; (at = text.find(prefix_)) != std::string::npos;) text.erase(at, prefix_.size());
  return text;
}

void Findings::Add(Severity severity, const Where& where, std::string message) {
  all_.push_back({{Relative(where.file), where.line}, severity, Relative(std::move(message))});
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
