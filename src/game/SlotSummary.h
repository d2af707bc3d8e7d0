#pragma once
// What a save slot holds, read without loading it: the menus show it beside each slot
// and the question before a save goes over a game quotes it.

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

class TForm1;

struct SlotSummary {
  enum class Kind { Empty, Game, Broken };
  Kind What = Kind::Empty;
  int32_t GameTime = 0;
  int32_t DaysPassed = 0;
  int32_t Coins = 0;         // the treasury, the first town attribute
  std::time_t SavedAt = 0;   // when the slot was last written
  std::string Problem;       // for a broken slot: why it cannot be loaded
};

// Reads and checks the whole slot as a load would, but changes nothing. A missing
// file is an empty slot; one that a load would refuse is broken.
SlotSummary ReadSlotSummary(const std::string& path);
SlotSummary ReadSlotSummary(const TForm1& f, int32_t N);
// The same, read again only when the slot's file changed (its size or the time it
// was written) since the last call: the menus repaint on every hover change, and a
// slot can be large.
SlotSummary CurrentSlotSummary(const TForm1& f, int32_t N);
SlotSummary CurrentSlotSummary(const std::string& path);

// The summary in words, one or two short lines: "Empty"; "Day 3, 07:45, 120 coins"
// and "Saved 14 Dec 2026 13:05" (`savedLocal` is SavedAt in local time); or
// "Cannot be read" and the fault's line and reason.
std::vector<std::string> DescribeSlot(const SlotSummary& slot, const std::tm& savedLocal);
std::vector<std::string> DescribeSlot(const SlotSummary& slot);  // in the local time zone
