/*
 * Cuts the lines into threes by position alone; a short last group leaves its starting line, not a
 * record.
 */
#include "dialogue/EventList.h"

EventList SplitEvents(const std::vector<std::string>& lines) {
  EventList list;
  for (size_t k = 0; k < lines.size(); k += 3) {
    int line = static_cast<int>(k) + 1;
    if (k + 2 >= lines.size()) {
      list.cutShortLine = line;
      break;
    }
    list.records.push_back({lines[k], lines[k + 1], lines[k + 2], line});
  }
  return list;
}
