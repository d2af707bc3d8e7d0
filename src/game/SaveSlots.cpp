// The three save slots. A save is written beside the slot and renamed over it only
// when complete; a load reads and checks the whole slot before the game changes.
#include "app/TForm1.h"
#include "game/SaveQuestions.h"
#include "game/SlotFile.h"
#include "game/TownPictures.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <chrono>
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

// A save takes far less than a minute; a temporary file older than that was left
// by a save cut off by a crash or a power cut. A younger one may be another game's
// save in progress on the same folder, and stays.
constexpr auto kStaleAfter = std::chrono::minutes(1);

// Clears away the temporary files ("SaveSlot2.txt.4711-3.tmp") that interrupted
// saves left beside the slots.
void RemoveStaleTemporaries(const std::string& slotPath) {
  namespace fs = std::filesystem;
  fs::path folder = fs::path(slotPath).parent_path();
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    bool temporary = name.rfind("SaveSlot", 0) == 0 && name.size() > 12 &&
                     name.compare(name.size() - 4, 4, ".tmp") == 0;
    if (!temporary || !it->is_regular_file(ec)) continue;
    const auto written = it->last_write_time(ec);
    if (!ec && now - written > kStaleAfter) fs::remove(it->path(), ec);
  }
}

// What became of slot N after a save failed.
std::string SlotAfterFailure(const std::string& path, int32_t N) {
  std::error_code ec;
  const std::string slot = "Slot " + std::to_string(N);
  if (std::filesystem::is_directory(path, ec)) return "Move that folder away to save in " + slot + ".";
  if (std::filesystem::is_regular_file(path, ec)) return slot + " keeps its earlier game.";
  return slot + " stays empty.";
}

}  // namespace

void TForm1::SaveGame(int32_t N) {
  SlotData slot{PauseMenu, PEff, GameTime, DaysPassed, DiceMoney, Prayed, AttendedMass, Attrib};
  const std::string path = SlotPath(*this, N);
  try {
    MakeSavesFolder(std::filesystem::path(path).parent_path().string());
    NoteOtherGames();
    RemoveStaleTemporaries(path);
    WriteLinesAtomically(path, FormatSlot(slot), SaveDurability);
    KeepPlay(*this);
  } catch (const GameError& e) {
    throw GameError(std::string("Not saved: ") + e.what() + ". " + SlotAfterFailure(path, N));
  }
}

void TForm1::NoteOtherGames() {
  const std::string folder = std::filesystem::path(SlotPath(*this, 1)).parent_path().string();
  if (SavesLock.Take(folder) != FolderLock::State::HeldByAnother || OtherGameReported) return;
  OtherGameReported = true;
  if (!Svc.dialogs.ReportError("Another Vellmoor is playing from this folder: saves from both can overwrite each other"))
    Close();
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
