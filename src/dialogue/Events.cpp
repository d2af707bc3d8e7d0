// Random events: "dial/EventsMaster.txt" lists records of a requirement, a chance in
// ten-thousandths and a dialogue name. The first eligible event whose roll succeeds
// starts; the others are not looked at.
#include "app/TForm1.h"
#include "platform/TextFile.h"

void TForm1::LoadEvents() {
  std::string path = DataPath("dial/EventsMaster.txt");
  LineReader events(path);
  while (!events.AtEnd()) {
    std::string requirement = events.ReadLine();
    SetTexts({requirement}, path, events.LineNo());
    LAct = 0;
    // A last record cut short by the end of the file is not an event.
    if (events.Lines().size() - static_cast<size_t>(events.LineNo()) < 2) return;
    if (!prequisites()) {
      events.ReadLine();  // the chance of an event that cannot happen is never read
      events.ReadLine();
      continue;
    }
    int32_t chance = events.ReadInt("expected the event's chance (a whole number of ten-thousandths)");
    bool happens = Svc.random.Random(10000) < chance;
    std::string name = events.ReadLine();
    if (happens) {
      ReturnState = StateTown;
      LoadDialogue(name);
      return;
    }
  }
}
