// The three save slots. A save is written beside the slot and renamed over it only
// when complete; a load reads and checks the whole slot before the game changes.
#include "app/TForm1.h"
#include "game/SlotFile.h"
#include "game/TownPictures.h"
#include "platform/TextFile.h"

#include <filesystem>

namespace {

std::string SlotPath(const TForm1& f, int32_t N) {
  return f.DataPath("saves/SaveSlot" + std::to_string(N) + ".txt");
}

}  // namespace

void TForm1::SaveGame(int32_t N) {
  SlotData slot{PauseMenu, PEff, GameTime, DaysPassed, DiceMoney, Prayed, AttendedMass, Attrib};
  WriteLinesAtomically(SlotPath(*this, N), FormatSlot(slot));
}

void TForm1::LoadGame(int32_t N) {
  if (!std::filesystem::exists(SlotPath(*this, N))) {
    // Nothing was ever saved there: not an error, the player stays in the menu.
    LineSaid = "This slot is empty.";
    Redraw();
    return;
  }
  LineReader in(SlotPath(*this, N));
  SlotData slot = ParseSlot(in);
  TownPictures pictures = ReadTownPictures(*this);

  PEff = std::move(slot.PEff);
  GameTime = slot.GameTime;
  DaysPassed = slot.DaysPassed;
  DiceMoney = slot.DiceMoney;
  Prayed = slot.Prayed;
  AttendedMass = slot.AttendedMass;
  Attrib = slot.Attrib;
  ReturnState = StateTown;
  PauseMenu = "GameMenu";  // whatever menu the slot was saved from
  UseTownPictures(*this, std::move(pictures));
  Timer1.SetEnabled(true);
  GameState = StateTown;
  CurrentMenu = "Town";
  LoadMenu("Town");
}
