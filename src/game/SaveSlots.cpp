// The three save slots. A save is written beside the slot and renamed over it only
// when complete; a load reads and checks the whole slot before the game changes.
#include "dialogue/Rewind.h"
#include "form/TForm1.h"
#include "game/SaveQuestions.h"
#include "game/SlotFile.h"
#include "game/SlotPicture.h"
#include "game/TownPictures.h"
#include "platform/GameError.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"
#include "platform/UserFolders.h"

#include <chrono>
#include <filesystem>

std::string SavesPath(const TForm1& f, const std::string& name) {
  return f.SavesFolder.empty() ? f.DataPath("saves/" + name) : f.SavesFolder + "/" + name;
}

std::string SlotPath(const TForm1& f, int32_t N) { return SavesPath(f, "SaveSlot" + std::to_string(N) + ".txt"); }

void CheckSlot(const TForm1& f, int32_t N) {
  const std::string path = SlotPath(f, N);
  std::error_code ec;
  if (!std::filesystem::exists(PathFromUtf8(path), ec))
    FailFile(path, "slot " + std::to_string(N) + " is empty: nothing was saved there");
  LineReader in(path, kSlotLimit);
  ParseSlot(in);
}

namespace {

// A save takes far less than a minute; a temporary file older than that was left
// by a save cut off by a crash or a power cut. A younger one may be another game's
// save in progress on the same folder, and stays.
constexpr auto kStaleAfter = std::chrono::minutes(1);

// Whether a file of the saves folder is a temporary file of one of our saves
// ("SaveSlot2.txt.4711-3.tmp", "Autosave.png.4711-4.tmp").
bool OurTemporary(const std::string& name) {
  const bool ours = name.rfind("SaveSlot", 0) == 0 || name.rfind("Autosave", 0) == 0 ||
                    name.rfind("Quicksave", 0) == 0;
  return ours && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// Clears away the temporary files that interrupted saves left beside the slots.
void RemoveStaleTemporaries(const std::string& slotPath) {
  namespace fs = std::filesystem;
  fs::path folder = PathFromUtf8(slotPath).parent_path();
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  for (fs::directory_iterator it(folder.empty() ? "." : folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!OurTemporary(Utf8FromPath(it->path().filename())) || !it->is_regular_file(ec)) continue;
    const auto written = it->last_write_time(ec);
    if (!ec && now - written > kStaleAfter) fs::remove(it->path(), ec);
  }
}

// What became of the slot called `slot` ("Slot 2", "Autosave") after a save failed.
std::string SlotAfterFailure(const std::string& path, const std::string& slot) {
  std::error_code ec;
  if (std::filesystem::is_directory(PathFromUtf8(path), ec)) return "Move that folder away to save in " + slot + ".";
  if (std::filesystem::is_regular_file(PathFromUtf8(path), ec)) return slot + " keeps its earlier game.";
  return slot + " stays empty.";
}

}  // namespace

void TForm1::SaveGame(int32_t N) {
  WriteSlotFile(*this, SlotPath(*this, N), "Slot " + std::to_string(N));
  KeepPlay(*this);
}

void TForm1::LoadGame(int32_t N) { ReadSlotFile(*this, SlotPath(*this, N)); }

void WriteSlotFile(TForm1& f, const std::string& path, const std::string& name) {
  SlotData slot{f.PauseMenu, f.PEff, f.GameTime, f.DaysPassed, f.DiceMoney, f.Prayed, f.AttendedMass, f.Attrib};
  try {
    MakeSavesFolder(Utf8FromPath(PathFromUtf8(path).parent_path()));
    f.NoteOtherGames();
    RemoveStaleTemporaries(path);
    WriteLinesAtomically(path, FormatSlot(slot), f.SaveDurability);
  } catch (const GameError& e) {
    throw GameError(std::string("Not saved: ") + e.what() + ". " + SlotAfterFailure(path, name));
  }
  WriteSlotPicture(f, path);
}

void TForm1::NoteOtherGames() {
  const std::string folder = Utf8FromPath(PathFromUtf8(SlotPath(*this, 1)).parent_path());
  if (SavesLock.Take(folder) != FolderLock::State::HeldByAnother || OtherGameReported) return;
  OtherGameReported = true;
  if (!Svc.dialogs.ReportError("Another Vellmoor is playing from this folder: saves from both can overwrite each other"))
    Close();
}

void ReadSlotFile(TForm1& f, const std::string& path) {
  if (!std::filesystem::exists(PathFromUtf8(path))) {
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
  StartRunMemory(f);
  f.AlmsToday = 0;      // nor are the day's alms: a loaded day gives them afresh
  f.Voice.Reset(f.GameTime);
  f.DayNotice.clear();  // the notice told of a day of the game left behind
  f.MenuTrail.clear();
  f.Speed.Resting = false;
  f.Speed.WatchedNight = kNoNight;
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
