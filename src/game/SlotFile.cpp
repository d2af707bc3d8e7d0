#include "game/SlotFile.h"

#include "platform/GameError.h"
#include "state/Bounded.h"

#include <algorithm>
#include <cctype>

namespace {

const std::string kEndOfFlags = "%%";

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string LastLineRead(const LineReader& in) {
  size_t n = static_cast<size_t>(in.LineNo());
  return n >= 1 && n <= in.Lines().size() ? in.Lines()[n - 1] : std::string();
}

bool ReadBool(LineReader& in, const char* what) {
  std::string line = in.ReadLine();
  std::optional<bool> value = ParseSlotBool(line);
  if (!value) in.Fail(what, line);
  return *value;
}

constexpr int64_t kMinutesPerDay = 1440;

// Where each checked value stood in the file, for a fault found once all are read.
struct SlotLines {
  int Time = 0, Day = 0, FirstAttribute = 0;
};

// Refuses the slot at one of the lines read before.
[[noreturn]] void FailAtLine(const LineReader& in, int line, const std::string& what) {
  const bool read = line >= 1 && static_cast<size_t>(line) <= in.Lines().size();
  FailAt(in.Path(), line, what, read ? in.Lines()[line - 1] : std::string());
}

// The slot's values taken together, as play leaves them. The day is the one its minute
// falls on, or one before it: an action or a scene moves the clock on at once, and the
// day is settled at the next minute the town counts (a day a minute when the clock
// fell far behind). A week of actions with no minute counted in the town is more than
// any play does; a slot further behind would settle day after day at once, autosaving
// each. No count of guards or people is below zero.
constexpr int64_t kMostDaysBehind = 7;

void CheckSlotAgrees(const LineReader& in, const SlotData& slot, const SlotLines& at) {
  if (slot.GameTime < 0) FailAtLine(in, at.Time, "the game time cannot be before the first minute (0)");
  if (slot.DaysPassed < 1) FailAtLine(in, at.Day, "the day cannot be before day 1");
  const int64_t firstMinute = (int64_t{slot.DaysPassed} - 1) * kMinutesPerDay;
  const int64_t lastMinute = (int64_t{slot.DaysPassed} + kMostDaysBehind) * kMinutesPerDay;
  if (slot.GameTime < firstMinute || slot.GameTime > lastMinute) {
    const int64_t dayOfMinute = slot.GameTime == 0 ? 1 : (slot.GameTime - 1) / kMinutesPerDay + 1;
    FailAtLine(in, at.Day,
               "the day does not agree with the game time (minute " + std::to_string(slot.GameTime) +
                   " falls on day " + std::to_string(dayOfMinute) + ")");
  }
  static const char* const kCounts[] = {"guards", "merchants", "craftsmen", "farmers"};
  for (int i = 1; i <= 4; ++i)
    if (slot.Attrib[i] < 0)
      FailAtLine(in, at.FirstAttribute + i, std::string("the number of ") + kCounts[i - 1] + " cannot be below zero");
}

}  // namespace

std::optional<bool> ParseSlotBool(const std::string& text) {
  if (std::optional<int32_t> n = ParseInt32(text)) return *n != 0;
  std::string word = Lower(text);
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

std::vector<std::string> FormatSlot(const SlotData& slot) {
  std::vector<std::string> lines;
  lines.reserve(slot.PEff.size() + 18);
  lines.push_back(slot.PauseMenu);
  for (const std::string& flag : slot.PEff) {
    if (flag == kEndOfFlags || flag.find_first_of("\r\n") != std::string::npos)
      throw GameError("the story flag \"" + QuoteForMessage(flag) +
                      "\" cannot be stored in a save slot");
    lines.push_back(flag);
  }
  lines.push_back(kEndOfFlags);
  lines.push_back(std::to_string(slot.GameTime));
  lines.push_back(std::to_string(slot.DaysPassed));
  lines.push_back(std::to_string(slot.DiceMoney));
  lines.push_back(slot.Prayed ? "-1" : "0");
  lines.push_back(slot.AttendedMass ? "-1" : "0");
  for (int32_t value : slot.Attrib) lines.push_back(std::to_string(value));
  return lines;
}

SlotData ParseSlot(LineReader& in) {
  SlotData slot;
  slot.PauseMenu = in.ReadLine();
  for (;;) {
    if (in.AtEnd()) in.Fail("the story flags do not end with a \"%%\" line", LastLineRead(in));
    std::string line = in.ReadLine();
    if (line == kEndOfFlags) break;
    slot.PEff.push_back(std::move(line));
  }
  SlotLines at;
  slot.GameTime = in.ReadInt("expected the game time (a whole number)");
  at.Time = in.LineNo();
  if (slot.GameTime > kLatestStartMinute)
    in.Fail("the game time is later than the clock can carry on from (at most " +
                std::to_string(kLatestStartMinute) + ")",
            LastLineRead(in));
  slot.DaysPassed = in.ReadInt("expected the day (a whole number)");
  at.Day = in.LineNo();
  if (slot.DaysPassed > kLatestStartDay)
    in.Fail("the day is later than the clock can carry on from (at most " + std::to_string(kLatestStartDay) + ")",
            LastLineRead(in));
  slot.DiceMoney = in.ReadInt("expected the dice player's coins (a whole number)");
  slot.Prayed = ReadBool(in, "expected -1 or 0 for \"prayed today\"");
  slot.AttendedMass = ReadBool(in, "expected -1 or 0 for \"attended mass today\"");
  at.FirstAttribute = in.LineNo() + 1;
  for (int i = 0; i <= 10; ++i)
    slot.Attrib[i] = in.ReadInt("expected a town attribute (a whole number)");
  CheckSlotAgrees(in, slot, at);
  return slot;
}
