#pragma once
// The requirement notation of the story files: a line of conditions separated by "*",
// read from left to right. Flags must be present (or absent when negated with "-"),
// and the first comparison that is not negated decides the whole line on its own.
// The game and the content checker both evaluate requirements with this code.
//
// A story that switches on "clock-conditions" in txts/Story.txt may also test the
// clock: "@hour>5", "@hour<12" (the hour of the day, 0 to 23), "@day>3", "@day<5"
// (the day, from 1) and "@night" (20:00 to 6:00). These are tests like flags, not
// comparisons: each must hold (or, negated, must not) and the walk goes on, so
// "@hour>5*@hour<12*3>20" means all three. Without the switch they are plain flags.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A story that switches on "alternatives" may give a requirement alternatives separated
// by "|": "GrainShared|GrainHoarded" holds when either flag is set, "Met*3>20|Bell" when
// both of the first or the last holds. Each alternative is read as a whole line is.
// Without the switch a "|" is part of a flag's name, as it always was.

// The alternatives of a line: the line itself when `on` is false or it has no "|".
std::vector<std::string> SplitAlternatives(std::string_view line, bool on);

// The entries of a line: one entry to begin with, and each "*" starts a new one.
// "a*b" gives "a", "b"; "" gives one empty entry; "*" gives two empty entries.
std::vector<std::string> SplitAtStars(std::string_view line);

enum class ConditionKind {
  Empty,          // nothing to examine (from "**", a star at an end, or a lone "-")
  Flag,           // present among the decision or story flags
  AttribLess,     // Attrib[d] < n
  AttribGreater,  // Attrib[d] > n
  AttribNever,    // a digit followed by anything else: never holds
  TimeAfter,      // GameTime > n
  Clock,          // "@hour", "@day" or "@night", with the story's clock conditions on
};

enum class ClockMeasure { Night, Hour, Day };

// The clock's own flag: from 20:00 to 6:00 (the game's day begins at midnight).
inline constexpr const char* kNightFlag = "@night";
bool IsNight(int32_t gameTime);
int32_t HourOfDay(int32_t gameTime);  // 0 to 23
int32_t DayOfGame(int32_t gameTime);  // from 1: minutes 0 to 1439 are day 1

struct Condition {
  bool Negated = false;
  ConditionKind Kind = ConditionKind::Empty;
  int Digit = 0;                  // the attribute of a comparison
  std::string Text;               // the condition without its "-"
  std::optional<int32_t> Number;  // the n of a comparison; empty when it is not a number
  ClockMeasure Measure = ClockMeasure::Night;  // what a clock condition reads
  char Operator = '\0';                         // a clock comparison's "<" or ">"

  bool IsComparison() const {
    return Kind == ConditionKind::AttribLess || Kind == ConditionKind::AttribGreater ||
           Kind == ConditionKind::TimeAfter;
  }
  // A clock condition that compares with a number ("@hour>5", not "@night").
  bool ComparesClock() const { return Kind == ConditionKind::Clock && Measure != ClockMeasure::Night; }
};

// Reads one condition (one entry of a requirement line). With `clock` false an
// entry such as "@hour>5" is a flag, as in a story without clock conditions.
Condition ReadCondition(std::string_view text, bool clock = false);
// Whether the text names a clock condition ("@hour", "@day" followed by "<" or ">",
// or "@night"), the "-" taken off.
bool LooksLikeClockCondition(std::string_view text);

// What a requirement can see of the game.
struct RequirementWorld {
  const std::array<int32_t, 11>& Attrib;
  int32_t GameTime;
  const std::vector<std::string>& DEff;
  const std::vector<std::string>& PEff;
  bool ClockConditions = false;  // the story's "clock-conditions" switch
  bool Alternatives = false;     // the story's "alternatives" switch
};

// Where a requirement line stands, for the error a bad number raises.
struct SourceLine {
  std::string Path;
  int Line = 0;
};

// Whether the line is met. An empty line is met; an empty condition is not. A
// comparison whose number cannot be read throws GameError naming `where`, but only
// when the walk reaches it: conditions after the deciding one are never looked at.
bool RequirementMet(std::string_view line, const RequirementWorld& world, const SourceLine& where);

// A watcher told of every flag a requirement walk looks at (the playtester's "flags
// never tested again"); none by default. It is kept for the calling thread only.
using FlagTestWatcher = void (*)(void* context, const std::string& flag);
void WatchFlagTests(FlagTestWatcher watcher, void* context);

// Why the line is not met, in an author's words ("BellAsked is set", "3>20 fails:
// attribute 3 is 12"); empty when it is met. Walks the line as RequirementMet does.
std::string WhyNotMet(std::string_view line, const RequirementWorld& world);
