// Requirement, decision and effect lines: the notation the requirement check and the
// dialogue's closing section read, and the story flags they test and set.
#include "ContentChecker.h"

#include "platform/TextFile.h"

#include <cctype>

namespace {

// One empty entry to start, and each "*" starts another.
std::vector<std::string> SplitStars(const std::string& line) {
  std::vector<std::string> entries(1);
  for (char c : line) {
    if (c == '*') entries.emplace_back();
    else entries.back() += c;
  }
  return entries;
}

bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Why an attribute test that is neither "<" nor ">" can never hold.
std::string NeverHolds(const std::string& body) {
  if (body.size() >= 2 && body[0] == '1' && body[1] == '0')
    return "\"" + body + "\" can never hold: attributes are addressed by one digit, so this "
           "tests attribute 1 with the operator \"0\"";
  return "\"" + body + "\" can never hold: an attribute digit must be followed by \"<\" or \">\"";
}

bool CannotBeTested(const std::string& flag) {
  return !flag.empty() && (flag[0] == '-' || flag[0] == '%' || IsDigit(flag[0]));
}

}  // namespace

bool ContentChecker::CheckRequirement(const std::string& line, const Where& at) {
  if (line.empty()) return true;
  bool canHold = true;
  bool decided = false;  // a plain comparison decided the line; the rest is never read
  std::set<std::string> wanted, refused;
  for (const std::string& condition : SplitStars(line)) {
    if (decided) {
      findings_.Warning(at, "\"" + condition + "\" is never examined: the comparison before it "
                            "decides the requirement on its own");
      continue;
    }
    if (condition.empty() || condition == "-") {
      findings_.Warning(at, "empty condition in \"" + line + "\" (a stray \"*\" or \"-\")");
      continue;
    }
    bool negated = condition[0] == '-';
    std::string body = negated ? condition.substr(1) : condition;
    if (IsDigit(body[0]) || body[0] == '%') {
      bool attribute = body[0] != '%';
      bool formed = !attribute || (body.size() >= 2 && (body[1] == '<' || body[1] == '>'));
      if (formed && !ParseInt32(body.substr(attribute ? 2 : 1)))
        findings_.Error(at, "\"" + body + "\" does not end in a whole number");
      if (negated) {
        findings_.Warning(at, "\"" + condition + "\" always passes: a negated comparison is "
                              "not used");
      } else {
        if (!formed) {
          findings_.Error(at, NeverHolds(body));
          canHold = false;
        }
        decided = true;
      }
      continue;
    }
    (negated ? refused : wanted).insert(body);
    flagsTested_.emplace(body, at);
  }
  for (const std::string& flag : wanted)
    if (refused.count(flag)) {
      findings_.Warning(at, "\"" + line + "\" can never hold: it wants the flag \"" + flag +
                                "\" and its absence");
      canHold = false;
    }
  return canHold;
}

void ContentChecker::CheckDecisionLine(const std::string& line, const Where& at) {
  if (line.empty()) return;
  for (const std::string& entry : SplitStars(line)) {
    if (entry.empty()) {
      findings_.Warning(at, "empty decision entry in \"" + line + "\" (a stray \"*\")");
    } else if (IsDigit(entry[0]) && entry.size() >= 2 && (entry[1] == '+' || entry[1] == '-')) {
      findings_.Warning(at, "\"" + entry + "\" changes no attribute: an answer's entries are "
                            "flags; attribute changes belong in the closing section");
    } else if (CannotBeTested(entry)) {
      findings_.Warning(at, "the decision flag \"" + entry + "\" can never be tested (a "
                            "requirement reads its first character as an operator)");
    } else {
      flagsSet_.emplace(entry, at);
    }
  }
}

void ContentChecker::CheckEffectLine(const std::string& line, const Where& at) {
  if (line.empty()) return;
  for (const std::string& entry : SplitStars(line)) {
    if (entry.empty()) {
      findings_.Warning(at, "empty effect entry in \"" + line + "\" (a stray \"*\")");
    } else if (IsDigit(entry[0])) {
      if (entry.size() >= 2 && (entry[1] == '+' || entry[1] == '-')) {
        if (!ParseInt32(entry.substr(2)))
          findings_.Error(at, "\"" + entry + "\" does not end in a whole number");
      } else if (entry.size() >= 2 && entry[0] == '1' && entry[1] == '0') {
        findings_.Error(at, "\"" + entry + "\" changes nothing: attributes are addressed by "
                            "one digit, and attribute 10 cannot be changed");
      } else {
        findings_.Error(at, "\"" + entry + "\" changes nothing and sets no flag: an attribute "
                            "digit must be followed by \"+\" or \"-\"");
      }
    } else {
      if (CannotBeTested(entry))
        findings_.Warning(at, "the story flag \"" + entry + "\" can never be tested (a "
                              "requirement reads its first character as an operator)");
      flagsSet_.emplace(entry, at);
    }
  }
}

void ContentChecker::ReportFlags() {
  for (const auto& [flag, where] : flagsTested_)
    if (!flagsSet_.count(flag))
      findings_.Warning(where, "the flag \"" + flag + "\" is tested but never set anywhere");
  for (const auto& [flag, where] : flagsSet_)
    if (!flagsTested_.count(flag))
      findings_.Note(where, "the flag \"" + flag + "\" is set but never tested");
}
