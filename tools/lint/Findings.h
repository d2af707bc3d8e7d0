#pragma once
// What the content checker found: one finding a line, in the form editors jump to
// ("FILE:LINE: error|warning|note: message"), then a summary.

#include <string>
#include <string_view>
#include <vector>

enum class Severity { Error, Warning, Note };

// A place in a data file: the file as the game opens it and a 1-based line.
struct Where {
  std::string file;
  int line = 1;
};

struct Finding {
  Where where;
  Severity severity = Severity::Error;
  std::string message;
};

class Findings {
public:
  // Paths in findings are shown relative to the checked folder: this prefix ("FOLDER/")
  // is taken out of every file name and message.
  void ShowRelativeTo(const std::string& folder) { prefix_ = folder.empty() ? "" : folder + "/"; }
  void Add(Severity severity, const Where& where, std::string message);
  void Error(const Where& where, std::string message) { Add(Severity::Error, where, std::move(message)); }
  void Warning(const Where& where, std::string message) { Add(Severity::Warning, where, std::move(message)); }
  void Note(const Where& where, std::string message) { Add(Severity::Note, where, std::move(message)); }

  // By file, then line; findings at one place keep the order they were found in.
  std::vector<Finding> Sorted() const;
  int Count(Severity severity) const;

private:
  std::string Relative(std::string text) const;
  std::string prefix_;
  std::vector<Finding> all_;
};

std::string FormatFinding(const Finding& f);
// Text from data files of any encoding as UTF-8: well-formed UTF-8 characters kept,
// every other byte read as Latin-1.
std::string MessageInUtf8(std::string_view bytes);
// "2 errors, 1 warning, 0 notes" and a word on whether the content is fit to ship.
std::string Summary(const Findings& findings);
