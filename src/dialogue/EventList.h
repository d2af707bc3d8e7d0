#pragma once
// The layout of the random events' list: records of three lines, a requirement, a
// chance in ten-thousandths and a dialogue name. Shared by the clock, which draws the
// events, and the content checker, which reads every record the same way.

#include <string>
#include <vector>

struct EventRecord {
  std::string requirement, chance, name;
  int line = 0;  // the 1-based line of the requirement; the chance and name follow it
};

struct EventList {
  std::vector<EventRecord> records;
  // The 1-based line where a last record cut short by the end of the file starts
  // (0 when the file ends after a whole record). Such a record is not an event.
  int cutShortLine = 0;
};

EventList SplitEvents(const std::vector<std::string>& lines);
