// The three save slots. A save is written beside the slot and renamed over it only
// when complete; a load reads and checks the whole slot before the game changes.
#include "app/TForm1.h"
#include "game/SaveQuestions.h"
#include "game/SlotFile.h"
#include "game/TownPictures.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <filesystem>

std::string SlotPath(const TForm1& f, int32_t N) {
  const std::string name = "SaveSlot" + std::to_string(N) + ".txt";
  return f.SavesFolder.empty() ? f.DataPath("saves/" + name) : f.SavesFolder + "/" + name;
}

void CheckSlot(const TForm1& f, int32_t N) {
  const std::string path = SlotPath(f, N);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    FailFile(path, "slot " + std::to_string(N) + " is empty: nothing was saved there");
  LineReader in(path, kSlotLimit);
  ParseSlot(in);
}

namespace {

// A save cut off by a crash or a power cut leaves its temporary file beside the
// slots ("SaveSlot2.txt.tmp"); the next save of any slot clears them away.
void RemoveLeftTemporaries(const std::string& slotPath) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(slotPath).parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool leftOver = name.rfind("SaveSlot", 0) == 0 && name.size() > 8 &&
                    name.compare(name.size() - 8, 8, ".txt.tmp") == 0;
    if (leftOver && it->is_regular_file(ec)) fs::remove(it->path(), ec);
  }
}

}  // namespace

void TForm1::SaveGame(int32_t N) {
  SlotData slot{PauseMenu, PEff, GameTime, DaysPassed, DiceMoney, Prayed, AttendedMass, Attrib};
  const std::string path = SlotPath(*this, N);
  RemoveLeftTemporaries(path);
  try {
    WriteLinesAtomically(path, FormatSlot(slot));
    KeepPlay(*this);
  } catch (const GameError& e) {
    bool hadGame = std::filesystem::is_regular_file(path);
    throw GameError(std::string("Not saved: ") + e.what() + ". Slot " + std::to_string(N) +
                    (hadGame ? " keeps its earlier game." : " stays empty."));
  }
}

void TForm1::LoadGame(int32_t N) {
  if (!std::filesystem::exists(SlotPath(*this, N))) {
    // Nothing was ever saved there: not an error, the player stays in the menu.
    LineSaid = "This slot is empty.";
    Redraw();
    return;
  }
  LineReader in(SlotPath(*this, N), kSlotLimit);
  SlotData slot = ParseSlot(in);
  TownPictures pictures = ReadTownPictures(*this);

  PEff = std::move(slot.PEff);
  GameTime = slot.GameTime;
  DaysPassed = slot.DaysPassed;
  DiceMoney = slot.DiceMoney;
  Prayed = slot.Prayed;
  AttendedMass = slot.AttendedMass;
  Attrib = slot.Attrib;
  SceneRest.Clear();  // the rest is not saved: a loaded game rolls for events at once
  AlmsToday = 0;      // nor are the day's alms: a loaded day gives them afresh
  Voice.Reset(GameTime);
  ReturnState = StateTown;
  PauseMenu = "GameMenu";  // whatever menu the slot was saved from
  UseTownPictures(*this, std::move(pictures));
  Timer1.SetEnabled(true);
  GameState = StateTown;
  CurrentMenu = "Town";
  KeepPlay(*this);
  LoadMenu("Town");
}
