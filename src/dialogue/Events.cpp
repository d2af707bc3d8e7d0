// Random events: "dial/EventsMaster.txt" lists records of a requirement, a chance in
// ten-thousandths and a dialogue name. The first eligible event whose roll succeeds
// starts; the others are not looked at.
#include "app/NamedFile.h"
#include "app/TForm1.h"
#include "dialogue/EventList.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

void TForm1::LoadEvents() {
  std::string path = DataPath("dial/EventsMaster.txt");
  // A last record cut short by the end of the file is not an event.
  EventList events = SplitEvents(ReadLines(path));
  std::string why;
  for (const EventRecord& event : events.records) {
    SetTexts({event.requirement}, path, event.line);
    LAct = 0;
    // The chance of an event that cannot happen is never read.
    if (!prequisites()) continue;
    auto chance = ParseInt32(event.chance);
    if (!chance)
      FailAt(path, event.line + 1, "expected the event's chance (a whole number of ten-thousandths)",
             event.chance);
    int32_t roll = Svc.random.Random(10000);
    if (Author.Enabled)
      why += "'" + event.name + "' rolled " + std::to_string(roll) + " against " + std::to_string(*chance) + "; ";
    if (roll < *chance) {
      NotePick("Events", why + "'" + event.name + "' started");
      ReturnState = StateTown;
      OpenNamedFile({DataPath("dial/" + event.name + ".txt")}, NamedAt(path, event.line + 2),
                    "the dialogue " + event.name, [&] { LoadDialogue(event.name); });
      return;
    }
  }
  NotePick("Events", why + "none started (day " + std::to_string(DaysPassed) + ")");
}
