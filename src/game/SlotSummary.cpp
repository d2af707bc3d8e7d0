/*
 * Turns a slot file into a short summary and words it for display, changing nothing in the game. A
 * slot number becomes a path first, then the file is parsed whole, and a GameError on the way
 * makes the slot Broken with its reason. The Current variants put a cache in front of that read,
 * shared by their callers and keyed by path. DescribeSlot works on the finished summary alone and
 * opens no file.
 */
#include "game/SlotSummary.h"

#include "form/TForm1.h"
#include "game/SlotFile.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "town/DayWords.h"

#include <filesystem>
#include <map>

namespace {

// "path:12: expected the day (a whole number): "x"" -> "line 12: expected the day
// (a whole number): "x"": the plate has no room for the folder the slot lives in.
std::string WithoutPath(const std::string& message, const std::string& path) {
  if (message.rfind(path + ":", 0) != 0) return message;
  std::string rest = message.substr(path.size() + 1);
  // A digit right after the path and colon is a line number. Otherwise the blank after the colon
  // goes too, so "path: reason" becomes "reason".
  if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9') return "line " + rest;
  return rest.size() > 1 && rest[0] == ' ' ? rest.substr(1) : rest;
}

}  // namespace

SlotSummary ReadSlotSummary(const std::string& path) {
  SlotSummary summary;
  std::error_code ec;
  if (!std::filesystem::exists(PathFromUtf8(path), ec)) return summary;
  try {
    LineReader in(path, kSlotLimit);
    SlotData slot = ParseSlot(in);
    summary.What = SlotSummary::Kind::Game;
    summary.GameTime = slot.GameTime;
    summary.DaysPassed = slot.DaysPassed;
    summary.Coins = slot.Attrib[0];
    summary.SavedAt = FileModifiedTime(path);
  } catch (const GameError& e) {
    summary.What = SlotSummary::Kind::Broken;
    summary.Problem = WithoutPath(e.what(), path);
  }
  return summary;
}

SlotSummary ReadSlotSummary(const TForm1& f, int32_t N) { return ReadSlotSummary(SlotPath(f, N)); }

SlotSummary CurrentSlotSummary(const TForm1& f, int32_t N) { return CurrentSlotSummary(SlotPath(f, N)); }

SlotSummary CurrentSlotSummary(const std::string& path) {
  struct Known {
    std::filesystem::file_time_type written;
    uintmax_t size = 0;
    SlotSummary summary;
  };
  static std::map<std::string, Known> known;  // by the slot's path
  std::error_code ec;
  // Time and size are taken before the read, so a file replaced in between is kept under its old
  // stamp and read again at the next call.
  auto written = std::filesystem::last_write_time(PathFromUtf8(path), ec);
  // Skipped when the time failed, because a successful call would clear ec and hide that failure.
  uintmax_t size = ec ? 0 : std::filesystem::file_size(PathFromUtf8(path), ec);
  if (ec) {  // no file (an empty slot), or one that cannot even be looked at
    known.erase(path);
    return ReadSlotSummary(path);
  }
  auto it = known.find(path);
  if (it != known.end() && it->second.written == written && it->second.size == size) return it->second.summary;
  SlotSummary summary = ReadSlotSummary(path);
  known[path] = Known{written, size, summary};
  return summary;
}

std::vector<std::string> DescribeSlot(const SlotSummary& slot, const std::tm& savedLocal) {
  switch (slot.What) {
    case SlotSummary::Kind::Empty:
      return {"Empty"};
    case SlotSummary::Kind::Broken:
      return {"Cannot be read", slot.Problem};
    case SlotSummary::Kind::Game:
      break;
  }
  char saved[64];
  // strftime returns 0 when the text does not fit and leaves the buffer unspecified, so the second
  // line is then made empty.
  if (std::strftime(saved, sizeof saved, "Saved %d %b %Y %H:%M", &savedLocal) == 0) saved[0] = '\0';
  std::string coins = std::to_string(slot.Coins) + (slot.Coins == 1 ? " coin" : " coins");
  return {DayText(slot.DaysPassed) + ", " + HourText(slot.GameTime) + ", " + coins, saved};
}

std::vector<std::string> DescribeSlot(const SlotSummary& slot) {
  return DescribeSlot(slot, LocalTime(slot.SavedAt));
}
