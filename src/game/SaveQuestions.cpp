/*
 * Decides when a question must come before play or a save is lost. KeepPlay stores the play as
 * text lines in KeptPlay, LeavePlay empties it, and HasUnsavedPlay compares it with a fresh set of
 * lines. The functions that ask answer true at once when the plate picture is absent or nothing
 * would be lost.
 */
#include "game/SaveQuestions.h"

#include "form/OptInPicture.h"
#include "form/TForm1.h"
#include "game/SlotFile.h"
#include "game/SlotSummary.h"

bool MenuPlatesOn(TForm1& f) {
  return LookForOptInPicture(f, "images/MenuPlate.png", f.MenuPlateImg, f.MenuPlateLooked);
}

namespace {

// Everything a save keeps but the pause menu, which a load replaces anyway. The flag
// count comes first, so flags and numbers can never be mistaken for each other.
BTA PlayAsSaved(const TForm1& f) {
  BTA play{std::to_string(f.PEff.size())};
  play.insert(play.end(), f.PEff.begin(), f.PEff.end());
  for (int32_t n : {f.GameTime, f.DaysPassed, f.DiceMoney, static_cast<int32_t>(f.Prayed),
                    static_cast<int32_t>(f.AttendedMass)})
    play.push_back(std::to_string(n));
  for (int32_t value : f.Attrib) play.push_back(std::to_string(value));
  return play;
}

bool AskingOn(TForm1& f) { return MenuPlatesOn(f); }

}  // namespace

void KeepPlay(TForm1& f) { f.KeptPlay = PlayAsSaved(f); }

void LeavePlay(TForm1& f) { f.KeptPlay.clear(); }

// The stored lines start with the flag count and so are never empty, which leaves an empty
// KeptPlay free to mean that there is no play to guard. Values are compared, not actions: 5 coins
// that become 8 and then 5 again count as unchanged.
bool HasUnsavedPlay(const TForm1& f) { return !f.KeptPlay.empty() && PlayAsSaved(f) != f.KeptPlay; }

bool MaySaveOver(TForm1& f, int32_t N, const std::string& name) {
  if (!AskingOn(f)) return true;
  SlotSummary slot = ReadSlotSummary(f, N);
  switch (slot.What) {
    case SlotSummary::Kind::Empty:
      return true;
    case SlotSummary::Kind::Broken:
      return f.Svc.dialogs.AskYesNo("Save", name + " holds a save that cannot be read. Save over it?");
    case SlotSummary::Kind::Game:
      break;
  }
  std::vector<std::string> words = DescribeSlot(slot);
  return f.Svc.dialogs.AskYesNo("Save", name + " holds a game: " + words[0] + ". " + words[1] +
                                            ". Save over it?");
}

bool MayLeavePlay(TForm1& f, const std::string& caption) {
  if (!AskingOn(f) || !HasUnsavedPlay(f)) return true;
  return f.Svc.dialogs.AskYesNo(caption, kUnsavedPlayText);
}

bool MayLoadOver(TForm1& f, int32_t N) { return MayLoadFileOver(f, SlotPath(f, N)); }

bool MayLoadFileOver(TForm1& f, const std::string& path) {
  // The slot file is read last, only once there is unsaved play to ask about. A save that cannot
  // be read is not Empty, so it still brings the question.
  if (!AskingOn(f) || !HasUnsavedPlay(f) || ReadSlotSummary(path).What == SlotSummary::Kind::Empty) return true;
  return f.Svc.dialogs.AskYesNo("Load", kUnsavedPlayText);
}

bool PlayWouldBeLost(TForm1& f) { return AskingOn(f) && HasUnsavedPlay(f); }

std::string ExitQuestionText(TForm1& f) {
  if (!AskingOn(f) || !HasUnsavedPlay(f)) return kExitText;
  return std::string(kUnsavedPlayText) + " " + kExitText;
}
