/*
 * Splits a requirement line into alternatives and these into conditions, then tests them from left
 * to right against the story's flags, attributes and clock. RequirementMet runs AllMet on the
 * alternatives until one holds, and WhyNotMet makes the same walk to put the failure into words.
 * Both get their conditions from ReadCondition, so the notation is defined in one place. The two
 * walks are separate code: a change to the order or outcome in AllMet has to be repeated in
 * WhyPartFails.
 */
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

constexpr int32_t kMinutesPerDay = 1440;

// C++ remainders take the sign of the dividend, so a negative time is shifted up: -1 gives 1439,
// the last minute of a day.
static int32_t MinuteOfDay(int32_t gameTime) {
  int32_t minute = gameTime % kMinutesPerDay;
  return minute < 0 ? minute + kMinutesPerDay : minute;
}

bool IsNight(int32_t gameTime) {
  const int32_t minute = MinuteOfDay(gameTime);
  return minute < 6 * 60 || minute >= 20 * 60;
}

int32_t HourOfDay(int32_t gameTime) { return MinuteOfDay(gameTime) / 60; }

int32_t DayOfGame(int32_t gameTime) {
  // Division truncates towards zero, so a negative time within a day needs one less to round down:
  // -1 gives 0 - 1 + 1 = day 0, while 1440 gives day 2.
  const int32_t whole = gameTime / kMinutesPerDay - (gameTime < 0 && gameTime % kMinutesPerDay != 0);
  return whole + 1;
}

namespace {

struct ClockWord {
  std::string_view word;
  ClockMeasure measure;
};
const ClockWord kClockWords[] = {{"@hour", ClockMeasure::Hour}, {"@day", ClockMeasure::Day}};

// Fills `c` as a clock condition when the text is one; false otherwise.
bool ReadClock(std::string_view text, Condition& c) {
  if (text == kNightFlag) {
    c.Kind = ConditionKind::Clock;
    c.Measure = ClockMeasure::Night;
    return true;
  }
  for (const ClockWord& w : kClockWords) {
    // A word with nothing after it is passed over, which also keeps the read of the operator below
    // inside the text. A bare "@hour" therefore ends up as a flag.
    if (text.size() <= w.word.size() || text.substr(0, w.word.size()) != w.word) continue;
    const char op = text[w.word.size()];
    if (op != '<' && op != '>') continue;
    c.Kind = ConditionKind::Clock;
    c.Measure = w.measure;
    c.Operator = op;
    c.Number = ParseInt32(text.substr(w.word.size() + 1));
    return true;
  }
  return false;
}

}  // namespace

bool LooksLikeClockCondition(std::string_view text) {
  Condition c;
  return ReadClock(text, c);
}

// The order of the tests decides the kind: a leading digit comes first, then the clock words, then
// "%", and the rest are flags. Only one "-" is taken off, so "--Bell" is the negated flag "-Bell".
Condition ReadCondition(std::string_view text, bool clock) {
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
    // An attribute is a single digit: "3>20" reads attribute 3 and the number 20, but "10>5" has
    // "0" where the operator belongs and becomes a condition that never holds.
    char op = text.size() > 1 ? text[1] : '\0';
    if (op == '<' || op == '>') {
      c.Kind = op == '<' ? ConditionKind::AttribLess : ConditionKind::AttribGreater;
      c.Number = ParseInt32(text.substr(2));
    } else {
      c.Kind = ConditionKind::AttribNever;
    }
  } else if (clock && ReadClock(text, c)) {
    // read above
  } else if (text[0] == '%') {
    c.Kind = ConditionKind::TimeAfter;
    c.Number = ParseInt32(text.substr(1));
  } else {
    c.Kind = ConditionKind::Flag;
  }
  return c;
}

namespace {
thread_local FlagTestWatcher flagWatcher = nullptr;
thread_local void* flagWatcherContext = nullptr;
}  // namespace

void WatchFlagTests(FlagTestWatcher watcher, void* context) {
  flagWatcher = watcher;
  flagWatcherContext = context;
}

static bool HasFlag(const RequirementWorld& world, const std::string& flag) {
  return std::find(world.DEff.begin(), world.DEff.end(), flag) != world.DEff.end() ||
         std::find(world.PEff.begin(), world.PEff.end(), flag) != world.PEff.end();
}

// Hour and day comparisons dereference Number, so callers check it first.
static bool ClockHolds(const Condition& c, int32_t gameTime) {
  if (c.Measure == ClockMeasure::Night) return IsNight(gameTime);
  const int32_t value = c.Measure == ClockMeasure::Hour ? HourOfDay(gameTime) : DayOfGame(gameTime);
  return c.Operator == '<' ? value < *c.Number : value > *c.Number;
}

static bool ComparisonHolds(const Condition& c, const RequirementWorld& world) {
  switch (c.Kind) {
    case ConditionKind::AttribLess: return world.Attrib[c.Digit] < *c.Number;
    case ConditionKind::AttribGreater: return world.Attrib[c.Digit] > *c.Number;
    case ConditionKind::TimeAfter: return world.GameTime > *c.Number;
    default: return false;
  }
}

// With `on` set, "A|B" gives "A" and "B", and "A|" gives "A" and an empty part; the last part is
// added before the loop ends, so the result has at least one.
std::vector<std::string> SplitAlternatives(std::string_view line, bool on) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t bar = on ? line.find('|') : std::string_view::npos;; bar = line.find('|', start)) {
    parts.emplace_back(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return parts;
}

// One alternative of `line` (the whole line without alternatives).
static bool AllMet(std::string_view part, std::string_view line, const RequirementWorld& world,
                   const SourceLine& where) {
  for (const std::string& entry : SplitAtStars(part)) {
    Condition c = ReadCondition(entry, world.ClockConditions);
    switch (c.Kind) {
      case ConditionKind::Empty:
        // A stray star fails the line only if the walk gets here: "Met*" fails, yet "3>20*" is
        // decided before its empty end.
        return false;
      case ConditionKind::Clock:
        if (c.ComparesClock() && !c.Number)
          FailAt(where.Path, where.Line,
                 "the condition \"" + QuoteForMessage(entry) + "\" needs a whole number after its operator",
                 std::string(line));
        // Equal values mean failure: a test that holds but is negated, or one that does not hold
        // and is not negated.
        if (ClockHolds(c, world.GameTime) == c.Negated) return false;
        break;
      case ConditionKind::Flag:
        if (flagWatcher) flagWatcher(flagWatcherContext, c.Text);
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
        // The result is final either way: with attribute 3 at 25, "3>20*Met" is met without
        // looking at Met. A negated comparison lets the walk go on.
        if (!c.Negated) return ComparisonHolds(c, world);
        break;
    }
  }
  return true;
}

bool RequirementMet(std::string_view line, const RequirementWorld& world, const SourceLine& where) {
  // Tested before the split, since an empty line would split into one empty part, and those are
  // refused below.
  if (line.empty()) return true;
  const std::vector<std::string> parts = SplitAlternatives(line, world.Alternatives);
  for (const std::string& part : parts)
    if (!part.empty() && AllMet(part, line, world, where)) return true;  // an empty alternative never holds
  return false;
}

static std::string Measured(const Condition& c, const RequirementWorld& world) {
  if (c.Kind == ConditionKind::Clock) {
    if (c.Measure == ClockMeasure::Night) return "it is " + std::string(IsNight(world.GameTime) ? "night" : "day");
    if (c.Measure == ClockMeasure::Hour) return "the hour is " + std::to_string(HourOfDay(world.GameTime));
    return "the day is " + std::to_string(DayOfGame(world.GameTime));
  }
  if (c.Kind == ConditionKind::TimeAfter) return "the time is " + std::to_string(world.GameTime);
  return "attribute " + std::to_string(c.Digit) + " is " + std::to_string(world.Attrib[c.Digit]);
}

// An empty result means the part holds. A missing number becomes a reason here instead of an
// error, and the flag watcher is not told.
static std::string WhyPartFails(std::string_view line, const RequirementWorld& world) {
  if (line.empty()) return "";
  for (const std::string& entry : SplitAtStars(line)) {
    Condition c = ReadCondition(entry, world.ClockConditions);
    switch (c.Kind) {
      case ConditionKind::Empty:
        return "an empty condition never holds";
      case ConditionKind::Clock:
        if (c.ComparesClock() && !c.Number) return entry + " has no whole number";
        if (ClockHolds(c, world.GameTime) == c.Negated)
          return entry + (c.Negated ? " holds: " : " fails: ") + Measured(c, world);
        break;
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

std::string WhyNotMet(std::string_view line, const RequirementWorld& world) {
  const std::vector<std::string> parts = SplitAlternatives(line, world.Alternatives);
  if (parts.size() == 1) return WhyPartFails(line, world);
  // Alternatives: none held, and each says why ("A*B: B is not set; C: C is not set").
  std::string why;
  for (const std::string& part : parts) {
    const std::string fails = part.empty() ? "an empty alternative never holds" : WhyPartFails(part, world);
    // One alternative that holds meets the whole line, so the reasons gathered so far are dropped.
    if (fails.empty()) return "";
    why += (why.empty() ? "no alternative holds: " : "; ") + (part.empty() ? std::string("\"\"") : part) + ": " + fails;
  }
  return why;
}
