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
  slot.GameTime = in.ReadInt("expected the game time (a whole number)");
  if (slot.GameTime > kLatestStartMinute)
    in.Fail("the game time is later than the clock can carry on from (at most " +
                std::to_string(kLatestStartMinute) + ")",
            LastLineRead(in));
  slot.DaysPassed = in.ReadInt("expected the day (a whole number)");
  if (slot.DaysPassed > kLatestStartDay)
    in.Fail("the day is later than the clock can carry on from (at most " + std::to_string(kLatestStartDay) + ")",
            LastLineRead(in));
  slot.DiceMoney = in.ReadInt("expected the dice player's coins (a whole number)");
  slot.Prayed = ReadBool(in, "expected -1 or 0 for \"prayed today\"");
  slot.AttendedMass = ReadBool(in, "expected -1 or 0 for \"attended mass today\"");
  for (int i = 0; i <= 10; ++i)
    slot.Attrib[i] = in.ReadInt("expected a town attribute (a whole number)");
  return slot;
}
