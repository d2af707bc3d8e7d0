#include "game/SpareSlots.h"

#include "form/TForm1.h"
#include "game/SaveQuestions.h"
#include "game/SlotFile.h"
#include "game/SlotSummary.h"
#include "platform/GameError.h"
#include "town/DayWords.h"

std::string SpareSlotPath(const TForm1& f, SpareSlot slot) {
  return SavesPath(f, slot == SpareSlot::Auto ? "Autosave.txt" : "Quicksave.txt");
}

const char* SpareSlotName(SpareSlot slot) { return slot == SpareSlot::Auto ? "Autosave" : "Quicksave"; }

std::optional<SpareSlot> SpareSlotOfTarget(const std::string& target) {
  if (target == "LoadAuto") return SpareSlot::Auto;
  if (target == "LoadQuick") return SpareSlot::Quick;
  return std::nullopt;
}

namespace {

// Whether the screen holds play a slot can keep: a game is on and it is not halfway
// through a dialogue, the openings, the credits or a dice round.
bool PlayCanBeSaved(const TForm1& f) {
  if (f.KeptPlay.empty()) return false;  // no game since the main menu
  switch (f.GameState) {
    case StateTown:
    case StatePlaceMenu:
    case StateActionResult:
    case StateMenu:
    case StateSubMenu:
      return true;
    case StateDiceGame:
      return !f.Timer3.Enabled();
    default:
      return false;
  }
}

std::string WhenText(const TForm1& f) { return DayText(f.DaysPassed) + ", " + HourText(f.GameTime); }

}  // namespace

void WriteAutosave(TForm1& f) {
  if (!f.Story.Autosave) return;
  try {
    WriteSlotFile(f, SpareSlotPath(f, SpareSlot::Auto), "The autosave");
  } catch (const GameError& e) {
    if (!f.Svc.dialogs.ReportError(e.what())) f.Close();
  }
}

void QuickSave(TForm1& f) {
  if (!PlayCanBeSaved(f)) {
    f.ShowToast(f.GameState == StateDialogue ? "No quicksave in the middle of a conversation."
                : f.GameState == StateCredits ? "No quicksave while the credits roll: the game goes on in the town after them."
                                              : "There is no game to quicksave.");
    return;
  }
  WriteSlotFile(f, SpareSlotPath(f, SpareSlot::Quick), "The quicksave");
  KeepPlay(f);
  f.ShowToast("Quicksaved: " + WhenText(f) + ".");
}

void LoadSpareSlot(TForm1& f, SpareSlot slot) {
  const std::string path = SpareSlotPath(f, slot);
  if (ReadSlotSummary(path).What == SlotSummary::Kind::Empty) {
    f.ShowToast(std::string("There is no ") + (slot == SpareSlot::Auto ? "autosave" : "quicksave") + " yet.");
    return;
  }
  if (!MayLoadFileOver(f, path)) return;
  ReadSlotFile(f, path);
  f.ShowToast(std::string(SpareSlotName(slot)) + " loaded: " + WhenText(f) + ".");
}

void QuickLoad(TForm1& f) {
  if (f.GameState == StateIntro || f.GameState == StateCredits ||
      (f.GameState == StateDiceGame && f.Timer3.Enabled()))
    return;  // nothing may cut the openings, the roll of the credits or a throw short
  LoadSpareSlot(f, SpareSlot::Quick);
}
