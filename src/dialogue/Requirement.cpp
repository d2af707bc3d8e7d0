#include "dialogue/Requirement.h"

#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <algorithm>

std::vector<std::string> SplitAtStars(std::string_view line) {
  std::vector<std::string> entries(1);
  for (char c : line) {
    if (c == '*')
      entries.emplace_back();
    else
      entries.back() += c;
  }
  return entries;
}

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Condition ReadCondition(std::string_view text) {
  Condition c;
  if (!text.empty() && text[0] == '-') {
    c.Negated = true;
    text.remove_prefix(1);
  }
  c.Text = std::string(text);
  if (text.empty()) {
    c.Kind = ConditionKind::Empty;
  } else if (IsDigit(text[0])) {
    c.Digit = text[0] - '0';
    char op = text.size() > 1 ? text[1] : '\0';
    if (op == '<' || op == '>') {
      c.Kind = op == '<' ? ConditionKind::AttribLess : ConditionKind::AttribGreater;
      c.Number = ParseInt32(text.substr(2));
    } else {
      c.Kind = ConditionKind::AttribNever;
    }
  } else if (text[0] == '%') {
    c.Kind = ConditionKind::TimeAfter;
    c.Number = ParseInt32(text.substr(1));
  } else {
    c.Kind = ConditionKind::Flag;
  }
  return c;
}

static bool HasFlag(const RequirementWorld& world, const std::string& flag) {
  return std::find(world.DEff.begin(), world.DEff.end(), flag) != world.DEff.end() ||
         std::find(world.PEff.begin(), world.PEff.end(), flag) != world.PEff.end();
}

static bool ComparisonHolds(const Condition& c, const RequirementWorld& world) {
  switch (c.Kind) {
    case ConditionKind::AttribLess: return world.Attrib[c.Digit] < *c.Number;
    case ConditionKind::AttribGreater: return world.Attrib[c.Digit] > *c.Number;
    case ConditionKind::TimeAfter: return world.GameTime > *c.Number;
    default: return false;
  }
}

bool RequirementMet(std::string_view line, const RequirementWorld& world, const SourceLine& where) {
  if (line.empty()) return true;
  for (const std::string& entry : SplitAtStars(line)) {
    Condition c = ReadCondition(entry);
    switch (c.Kind) {
      case ConditionKind::Empty:
        return false;
      case ConditionKind::Flag:
        if (HasFlag(world, c.Text) == c.Negated) return false;
        break;
      case ConditionKind::AttribNever:
        if (!c.Negated) return false;
        break;
      default:  // a comparison: its number is read even when the outcome is not used
        if (!c.Number)
          FailAt(where.Path, where.Line,
                 "the condition \"" + QuoteForMessage(entry) + "\" needs a whole number after its operator",
                 std::string(line));
        if (!c.Negated) return ComparisonHolds(c, world);
        break;
    }
  }
  return true;
}

static std::string Measured(const Condition& c, const RequirementWorld& world) {
  if (c.Kind == ConditionKind::TimeAfter) return "the time is " + std::to_string(world.GameTime);
  return "attribute " + std::to_string(c.Digit) + " is " + std::to_string(world.Attrib[c.Digit]);
}

std::string WhyNotMet(std::string_view line, const RequirementWorld& world) {
  if (line.empty()) return "";
  for (const std::string& entry : SplitAtStars(line)) {
    Condition c = ReadCondition(entry);
    switch (c.Kind) {
      case ConditionKind::Empty:
        return "an empty condition never holds";
      case ConditionKind::Flag:
        if (HasFlag(world, c.Text) == c.Negated) return c.Text + (c.Negated ? " is set" : " is not set");
        break;
      case ConditionKind::AttribNever:
        if (!c.Negated) return entry + " never holds";
        break;
      default:
        if (!c.Number) return entry + " has no whole number";
        if (c.Negated) break;
        return ComparisonHolds(c, world) ? "" : entry + " fails: " + Measured(c, world);
    }
  }
  return "";
}
