#include "dialogue/Skipping.h"

#include "form/TForm1.h"
#include "platform/Keys.h"

namespace {

// The dialogue's path inside the data folder, so a story keeps its seen text when its
// folder moves.
std::string DialogueName(const TForm1& f) {
  const std::string prefix = f.Root.empty() ? "" : f.Root + "/";
  const std::string& source = f.TextsSource;
  return source.compare(0, prefix.size(), prefix) == 0 ? source.substr(prefix.size()) : source;
}

bool Answering(const TForm1& f) { return !f.Resp.empty(); }

}  // namespace

int64_t AutoAdvanceMs(const std::string& text) { return 1500 + 45 * static_cast<int64_t>(text.size()); }

void NoteSeen(TForm1& f, const std::string& text) {
  f.BlockShownAt = NowMs();
  f.BlockSeenBefore = false;
  if (!f.Story.SkipSeen) return;
  const uint64_t key = SeenBlocks::KeyOf(DialogueName(f), f.Speaker, text);
  f.BlockSeenBefore = f.Seen.Seen(key);
  f.Seen.Mark(key);
}

bool SkipKey(TForm1& f, int key) {
  if (!f.Story.SkipSeen) return false;
  if (key == KeyCtrl) {
    f.CtrlHeld = true;
  } else if (f.GameState == StateDialogue && key == 's') {
    f.SkipOn = !f.SkipOn;
    f.Redraw();
  } else if (f.GameState == StateDialogue && key == 'a') {
    f.AutoOn = !f.AutoOn;
    f.BlockShownAt = NowMs();  // the line on screen gets its whole time from now
    f.Redraw();
  } else {
    return false;
  }
  f.UpdateSkipTimer();
  return true;
}

std::string SkipIndicator(const TForm1& f) {
  if (!f.Story.SkipSeen || f.GameState != StateDialogue) return "";
  if (f.SkipOn || f.CtrlHeld) return "Skipping seen text (S)";
  if (f.AutoOn) return "Going on by itself (A)";
  return "";
}

void TForm1::FormKeyUp(int Key) {
  KeyReleased(*this, Key);
  if (Key != KeyCtrl || !CtrlHeld) return;
  CtrlHeld = false;
  UpdateSkipTimer();
  if (GameState == StateDialogue) Redraw();
}

void TForm1::UpdateSkipTimer() {
  const bool wanted = Story.SkipSeen && GameState == StateDialogue && (SkipOn || AutoOn || CtrlHeld);
  if (wanted != Timer4.Enabled()) Timer4.SetEnabled(wanted);
}

void TForm1::Timer4Timer() {
  if (GameState != StateDialogue) {
    SkipOn = false;  // a skip ends with its dialogue; going on by itself stays chosen
    UpdateSkipTimer();
    return;
  }
  if (HistoryOpen() || Journal.Shown) return;
  if (SkipOn || CtrlHeld) {
    if (!Answering(*this) && BlockSeenBefore) {
      Dialogue();
      UpdateSkipTimer();
      return;
    }
    if (SkipOn) {  // answers or text not seen before: the player takes over
      SkipOn = false;
      Redraw();
    }
  }
  if (AutoOn && !Answering(*this) && NowMs() - BlockShownAt >= AutoAdvanceMs(LineSaid)) Dialogue();
  UpdateSkipTimer();
}
