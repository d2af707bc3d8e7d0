// A click dispatches on the hovered button's target by screen state (the hover that
// chooses the button is kept in menus/Pointer.cpp).
#include "app/GoBack.h"
#include "dialogue/Journal.h"
#include "dialogue/Rewind.h"
#include "form/NamedFile.h"
#include "form/TForm1.h"
#include "game/SaveQuestions.h"
#include "game/SpareSlots.h"
#include "menus/ScreenChange.h"
#include "overlay/JournalPanel.h"
#include "overlay/MenuPlates.h"
#include "overlay/Reading.h"
#include "overlay/SpeedButtons.h"
#include "overlay/TownPanels.h"

namespace {

// The hovered button's target; empty when no valid button is hovered.
const std::string* HoveredTarget(const TForm1& f) {
  if (f.BAct <= 0 || f.BAct > static_cast<int32_t>(f.BTarg.size())) return nullptr;
  return &f.BTarg[f.BAct - 1];
}

// Loads the menu the hovered button names; a menu whose files cannot be opened is
// reported with the button's file and the line of its target.
void LoadNamedMenu(TForm1& f, const std::string& T) {
  const std::string namedAt = NamedAt(f.DataPath("txts/" + f.CurrentMenu + ".txt"), (f.BAct - 1) * 6 + 5);
  OpenNamedFile({f.DataPath("images/" + T + ".jpg"), f.DataPath("txts/" + T + ".txt")}, namedAt, "the menu " + T,
                [&] { f.LoadMenu(T); });
}

// "Save2" -> 2: the slot is the target's last character.
int32_t SlotOf(const std::string& target) { return target.back() - '0'; }

// What the menu calls the hovered slot button: with the menus' plates, the words its
// record gives it ("First Ledger"), so the player is never shown "Save1"; without
// them, or with an empty label line, `fallback`.
std::string SlotWords(TForm1& f, const std::string& fallback) {
  if (!MenuPlatesOn(f) || f.BAct <= 0 || f.BAct > static_cast<int32_t>(f.BLabel.size())) return fallback;
  const std::string& label = f.BLabel[f.BAct - 1];
  return label.empty() ? fallback : label;
}

// The sound switch and the volume do not repaint; with the menus' plates, which show
// them, the screen is repainted at once so the plate never shows the old value.
void ShowSoundChange(TForm1& f) {
  if (MenuPlatesOn(f)) f.Redraw();
}

void MenuClick(TForm1& f, const std::string& T) {
  const TForm1::MenuStep from{f.CurrentMenu, f.GameState};
  if (T == "Journal" && f.Story.Journal) {
    OpenJournal(f);
  } else if (T == "ExitGame") {
    if (MayLeavePlay(f, "Exit")) f.Close();
  } else if (T == "PauseMenu") {
    ChangeScreen(f, [&] {
      NoteMenuStep(f, from, f.PauseMenu);
      f.GameState = StateMenu;
      f.LoadMenu(f.PauseMenu);
    });
  } else if (T == "MainMenu") {
    if (!MayLeavePlay(f, "Main Menu")) return;
    ChangeScreen(f, [&] {
      LeavePlay(f);
      f.MenuTrail.clear();
      f.PauseMenu = "MainMenu";
      f.LoadMenu("MainMenu");
    });
  } else if (T == "NewGame") {
    if (MayLeavePlay(f, "New Game")) f.NewGame(true);
  } else if (T == "Resume" && DialoguePaused(f)) {
    ResumeDialogue(f);
  } else if (T == "Resume") {
    ChangeScreen(f, [&] {
      f.MenuTrail.clear();
      f.GameState = f.ReturnState;
      f.LoadMenu("Town");
    });
  } else if (T == "SaveMenu" || T == "LoadMenu") {
    ChangeScreen(f, [&] {
      NoteMenuStep(f, from, T);
      f.GameState = StateSubMenu;
      f.LineSaid.clear();
      LoadNamedMenu(f, T);
    });
  } else if (T == "Save1" || T == "Save2" || T == "Save3") {
    const std::string words = SlotWords(f, T);
    if (!MaySaveOver(f, SlotOf(T), SlotWords(f, "Slot " + std::to_string(SlotOf(T))))) return;
    f.SaveGame(SlotOf(T));
    f.LineSaid = "The game has been saved to " + words;
    f.Redraw();  // the message shows at once, not on the next pointer move
  } else if (T == "Load1" || T == "Load2" || T == "Load3") {
    if (MayLoadOver(f, SlotOf(T))) f.LoadGame(SlotOf(T));
  } else if (std::optional<SpareSlot> spare = SpareSlotOfTarget(T)) {
    LoadSpareSlot(f, *spare);
  } else if (T == "TurnSound") {
    f.TurnSound();
    ShowSoundChange(f);
  } else if (T == "Volume+") {
    f.VolumeChange(10);
    ShowSoundChange(f);
  } else if (T == "Volume-") {
    f.VolumeChange(-10);
    ShowSoundChange(f);
  } else if (T == "TextSize") {
    NextTextSize(f);
  } else if (T == "PlainFace") {
    TogglePlainFace(f);
  } else {
    ChangeScreen(f, [&] {
      NoteMenuStep(f, from, T);
      LoadNamedMenu(f, T);
    });
  }
}

void TownClick(TForm1& f, const std::string& T) {
  ChangeScreen(f, [&] {
    f.MenuTrail.clear();  // the menus opened from here start a fresh trail
    if (T == "Journal" && f.Story.Journal) {
      OpenJournal(f);
    } else if (T == "GameMenu") {
      f.ReturnState = StateTown;
      f.GameState = StateMenu;
      f.LoadMenu(f.PauseMenu);
    } else {
      f.GameState = StatePlaceMenu;
      f.GameTime += 5;
      LoadNamedMenu(f, T);
    }
  });
}

void PlaceClick(TForm1& f, const std::string& T) {
  if (T == "Resume") {
    ChangeScreen(f, [&] {
      f.GameState = StateTown;
      f.LoadMenu("Town");
    });
  } else if (T == "DiceGame") {
    ChangeScreen(f, [&] {
      f.MenuTrail = {{f.CurrentMenu, StatePlaceMenu}};  // Escape goes back to this place
      f.GameState = StateDiceGame;
      f.LoadMenu("DiceGame");
    });
  } else {
    f.LoadAction(T);
  }
}

// Splits a decision line at every "*" and appends the pieces to the decision flags.
void AppendDecisionFlags(BTA& DEff, const std::string& line) {
  DEff.emplace_back();
  for (char c : line) {
    if (c == '*')
      DEff.emplace_back();
    else
      DEff.back() += c;
  }
}

// Answers that have only just appeared cannot be chosen: a click or key meant for the
// line before them must not answer for the player.
bool AnswersJustShown(const TForm1& f) { return f.Now && f.Now() - f.AnswersShownAt < kAnswerGuardMs; }

void DialogueClick(TForm1& f) {
  if (f.Resp.empty()) {
    f.Dialogue();
    return;
  }
  if (AnswersJustShown(f)) return;
  if (f.BAct <= 0 || f.BAct > static_cast<int32_t>(f.REff.size())) return;
  RememberChoice(f);
  NoteAnswer(f, f.BAct - 1);
  const std::string& decision = f.REff[f.BAct - 1];
  if (!decision.empty()) AppendDecisionFlags(f.DEff, decision);
  f.Dialogue();
}

void DiceClick(TForm1& f, const std::string& T) {
  if (T == "Play1c") {
    if (f.Timer3.Enabled()) return;  // a round is running
    f.DiceResultKept = false;
    f.HisDice = {};
    f.GameTime += 30;
    f.Timer3.Tag = 0;
    f.Timer3.SetEnabled(true);
  } else {
    ChangeScreen(f, [&] {
      f.DiceRefused = false;  // the refusal belongs to this visit to the table
      f.LeaveDiceRound();
      f.DiceResultKept = false;
      f.GameState = StatePlaceMenu;
      LoadNamedMenu(f, T);
    });
  }
}

}  // namespace

namespace {

bool Inside(const TRect& r, int32_t x, int32_t y) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; }

}  // namespace

void TForm1::Image1MouseDown(int32_t X, int32_t Y) {
  if (HistoryOpen()) {  // a click puts the history away and does nothing else
    CloseHistory();
    return;
  }
  if (Journal.Shown) {  // a click puts the journal away
    CloseJournal(*this);
    return;
  }
  if (!ClickFromKey && CanRewind(*this) && Inside(RewindButton(*this), X, Y)) {
    RewindChoice(*this);
    return;
  }
  const std::string* target = HoveredTarget(*this);
  switch (GameState) {
    case StateMenu:
    case StateSubMenu:
    case StateActionResult:
      if (target) {
        std::string T = *target;  // the lists may be replaced while T is handled
        MenuClick(*this, T);
      } else if (GameState == StateActionResult) {
        ChangeScreen(*this, [&] {
          GameState = StatePlaceMenu;
          LoadMenu(CurrentMenu);
        });
      }
      break;
    case StateTown: {
      if (DismissDayNotice(*this, X, Y)) break;
      const std::vector<SpeedButton> speeds = SpeedButtons(*this);
      if (const SpeedButton* speed = SpeedButtonAt(speeds, X, Y)) {
        if (speed->Factor == 0) RestUntilMorning();
        else SetClockSpeed(speed->Factor);
      } else if (target) {
        TownClick(*this, std::string(*target));
      }
      break;
    }
    case StatePlaceMenu:
      if (target) PlaceClick(*this, std::string(*target));
      break;
    case StateDialogue:
      DialogueClick(*this);
      break;
    case StateDiceGame:
      if (target) {
        DiceClick(*this, std::string(*target));
      } else if (DiceResultKept && !Timer3.Enabled()) {  // the finished round is put away
        DiceResultKept = false;
        HisDice = {};
        Redraw();
      }
      break;
    default:
      break;  // the intro and the credits ignore clicks
  }
}
