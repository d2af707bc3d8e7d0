// The three save slots. A save is written beside the slot and renamed over it only
// when complete; a load reads and checks the whole slot before the game changes.
#include "app/TForm1.h"
#include "game/SaveQuestions.h"
#include "game/SlotFile.h"
#include "game/SlotPicture.h"
#include "game/TownPictures.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <filesystem>

std::string SavesPath(const TForm1& f, const std::string& name) {
  return f.SavesFolder.empty() ? f.DataPath("saves/" + name) : f.SavesFolder + "/" + name;
}

std::string SlotPath(const TForm1& f, int32_t N) { return SavesPath(f, "SaveSlot" + std::to_string(N) + ".txt"); }

void CheckSlot(const TForm1& f, int32_t N) {
  const std::string path = SlotPath(f, N);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec))
    FailFile(path, "slot " + std::to_string(N) + " is empty: nothing was saved there");
  LineReader in(path, kSlotLimit);
  ParseSlot(in);
}

namespace {

bool EndsWith(const std::string& name, const std::string& ending) {
  return name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0;
}

// Whether a file of the saves folder is the temporary file of a save cut off half-way.
bool LeftTemporary(const std::string& name) {
  const bool ours = name.rfind("SaveSlot", 0) == 0 || name.rfind("Autosave", 0) == 0 ||
                    name.rfind("Quicksave", 0) == 0;
  return ours && (EndsWith(name, ".txt.tmp") || EndsWith(name, ".png.tmp"));
}

// A save cut off by a crash or a power cut leaves its temporary file beside the
// slots ("SaveSlot2.txt.tmp"); the next save of any slot clears them away.
void RemoveLeftTemporaries(const std::string& slotPath) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(slotPath).parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec))
    if (LeftTemporary(it->path().filename().string()) && it->is_regular_file(ec)) fs::remove(it->path(), ec);
}

}  // namespace

void TForm1::SaveGame(int32_t N) {
  WriteSlotFile(*this, SlotPath(*this, N), "Slot " + std::to_string(N));
  KeepPlay(*this);
}

void TForm1::LoadGame(int32_t N) { ReadSlotFile(*this, SlotPath(*this, N)); }

void WriteSlotFile(TForm1& f, const std::string& path, const std::string& name) {
  SlotData slot{f.PauseMenu, f.PEff, f.GameTime, f.DaysPassed, f.DiceMoney, f.Prayed, f.AttendedMass, f.Attrib};
  RemoveLeftTemporaries(path);
  try {
    WriteLinesAtomically(path, FormatSlot(slot));
  } catch (const GameError& e) {
    bool hadGame = std::filesystem::is_regular_file(path);
    throw GameError(std::string("Not saved: ") + e.what() + ". " + name +
                    (hadGame ? " keeps its earlier game." : " stays empty."));
  }
  WriteSlotPicture(f, path);
}

void ReadSlotFile(TForm1& f, const std::string& path) {
  if (!std::filesystem::exists(path)) {
    // Nothing was ever saved there: not an error, the player stays in the menu.
    f.LineSaid = "This slot is empty.";
    f.Redraw();
    return;
  }
  LineReader in(path, kSlotLimit);
  SlotData slot = ParseSlot(in);
  TownPictures pictures = ReadTownPictures(f);

  f.PEff = std::move(slot.PEff);
  f.GameTime = slot.GameTime;
  f.DaysPassed = slot.DaysPassed;
  f.DiceMoney = slot.DiceMoney;
  f.Prayed = slot.Prayed;
  f.AttendedMass = slot.AttendedMass;
  f.Attrib = slot.Attrib;
  f.SceneRest.Clear();  // the rest is not saved: a loaded game rolls for events at once
  f.AlmsToday = 0;      // nor are the day's alms: a loaded day gives them afresh
  f.Voice.Reset(f.GameTime);
  f.DayNotice.clear();  // the notice told of a day of the game left behind
  f.MenuTrail.clear();
  f.Speed.Resting = false;
  f.Timer1.SetInterval(f.Speed.IntervalMs());
  f.ReturnState = StateTown;
  f.PauseMenu = "GameMenu";  // whatever menu the slot was saved from
  UseTownPictures(f, std::move(pictures));
  f.Timer1.SetEnabled(true);
  f.GameState = StateTown;
  f.CurrentMenu = "Town";
  KeepPlay(f);
  f.LoadMenu("Town");
}
