// Random events: "dial/EventsMaster.txt" lists records of a requirement, a chance in
// ten-thousandths and a dialogue name. The first eligible event whose roll succeeds
// starts; the others are not looked at.
#include "form/NamedFile.h"
#include "form/TForm1.h"
#include "dialogue/EventList.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

namespace {

// Rolls the events of the list in order; the first whose requirement holds and whose
// roll succeeds, or nullptr. Throws GameError for a fault of the list itself.
const EventRecord* RollEvents(TForm1& f, const std::string& path, const EventList& events) {
  std::string why;
  for (const EventRecord& event : events.records) {
    f.SetTexts({event.requirement}, path, event.line);
    f.LAct = 0;
    // The chance of an event that cannot happen is never read.
    if (!f.prequisites()) continue;
    auto chance = ParseInt32(event.chance);
    if (!chance)
      FailAt(path, event.line + 1, "expected the event's chance (a whole number of ten-thousandths)",
             event.chance);
    int32_t roll = f.Svc.random.Random(10000);
    if (f.Author.Enabled)
      why += "'" + event.name + "' rolled " + std::to_string(roll) + " against " + std::to_string(*chance) + "; ";
    if (roll < *chance) {
      f.NotePick("Events", why + "'" + event.name + "' started");
      return &event;
    }
  }
  f.NotePick("Events", why + "none started (day " + std::to_string(f.DaysPassed) + ")");
  return nullptr;
}

// The file's bytes as they are now; empty when it cannot be read.
std::string CurrentBytes(const std::string& path) {
  try {
    return ReadFileBytes(path, kListLimit);
  } catch (const GameError&) {
    return "";
  }
}

}  // namespace

void TForm1::LoadEvents() {
  const std::string path = DataPath("dial/EventsMaster.txt");
  EventList events;
  const EventRecord* picked = nullptr;
  try {
    // A last record cut short by the end of the file is not an event.
    events = SplitEvents(EventsFile.Lines(path));
    picked = RollEvents(*this, path, events);
  } catch (const GameError& e) {
    // The events are rolled several times a minute: a broken list is reported once,
    // and again only when the report or the file has changed since.
    std::string fault = std::string(e.what()) + '\n' + CurrentBytes(path);
    if (fault == EventsFaultReported) return;
    EventsFaultReported = std::move(fault);
    throw;
  }
  if (!picked) return;
  ReturnState = StateTown;
  OpenNamedFile({DataPath("dial/" + picked->name + ".txt")}, NamedAt(path, picked->line + 2),
                "the dialogue " + picked->name, [&] { LoadDialogue(picked->name); });
}
