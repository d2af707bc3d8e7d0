// The keyboard and the mouse wheel beyond the Escape key. Keys play as the pointer
// does: the arrows and Tab move the hover highlight (BAct) over the buttons and
// answers, and Return or Space clicks; in a dialogue 1 to 9 choose an answer, and H
// or the wheel show the lines said so far. An answer is never chosen by a key that
// means "go on": Space over answers only says how to choose, and Return chooses only
// the answer the arrows or Tab highlighted. Backspace takes back the last choice (with
// the story's opt-in).
#include "dialogue/Rewind.h"
#include "dialogue/Skipping.h"
#include "form/TForm1.h"
#include "game/SpareSlots.h"
#include "overlay/HistoryPanel.h"
#include "overlay/JournalPanel.h"
#include "platform/Keys.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A point of button k (from 1) where the hover test finds that very button. False
// when the pointer could never hover it: an empty rectangle, one off the surface, or
// one hidden under the buttons after it.
bool HoverPoint(const TForm1& f, int32_t k, int32_t& x, int32_t& y) {
  const CA& r = f.BCoor[k - 1];
  const double left = std::max(r[1], 0.0) * f.W, right = std::min(r[3], 1.0) * f.W;
  const double top = std::max(r[2], 0.0) * f.H, bottom = std::min(r[4], 1.0) * f.H;
  if (!(left < right && top < bottom)) return false;
  constexpr int kSteps = 16;  // a grid over the rectangle, its middle first
  for (int i = kSteps / 2, n = 0; n <= kSteps; ++n, i = (i + 1) % (kSteps + 1))
    for (int j = kSteps / 2, m = 0; m <= kSteps; ++m, j = (j + 1) % (kSteps + 1)) {
      x = static_cast<int32_t>(std::floor(left + (right - left) * i / kSteps));
      y = static_cast<int32_t>(std::floor(top + (bottom - top) * j / kSteps));
      if (f.ButtonUnder(x, y) == k) return true;
    }
  return false;
}

bool Reachable(const TForm1& f, int32_t k) {
  int32_t x, y;
  return HoverPoint(f, k, x, y);
}

int32_t ButtonCount(const TForm1& f) { return static_cast<int32_t>(f.BCoor.size()); }

// Tab: the next reachable button in file order (step 1) or the one before (step -1),
// round the end; from none, the first or the last.
int32_t NextInOrder(const TForm1& f, int step) {
  const int32_t n = ButtonCount(f);
  int32_t k = f.BAct > 0 && f.BAct <= n ? f.BAct : (step > 0 ? 0 : n + 1);
  for (int32_t tries = 0; tries < n; ++tries) {
    k = (k - 1 + step + n) % n + 1;
    if (Reachable(f, k)) return k;
  }
  return f.BAct;
}

struct Point {
  double X, Y;
};

Point Middle(const TForm1& f, int32_t k) {
  const CA& r = f.BCoor[k - 1];
  return {(r[1] + r[3]) / 2 * f.W, (r[2] + r[4]) / 2 * f.H};
}

// An arrow: the nearest reachable button whose middle lies that way, a step sideways
// counting twice a step ahead; from none, the first or the last.
int32_t NearestToward(const TForm1& f, int dx, int dy) {
  if (f.BAct <= 0 || f.BAct > ButtonCount(f)) return NextInOrder(f, dx + dy);
  const Point from = Middle(f, f.BAct);
  int32_t best = f.BAct;
  double bestScore = std::numeric_limits<double>::infinity();
  for (int32_t k = 1; k <= ButtonCount(f); ++k) {
    if (k == f.BAct || !Reachable(f, k)) continue;
    const Point to = Middle(f, k);
    const double ahead = (to.X - from.X) * dx + (to.Y - from.Y) * dy;
    const double aside = std::abs((to.X - from.X) * dy) + std::abs((to.Y - from.Y) * dx);
    if (!(ahead > 0)) continue;
    if (ahead + 2 * aside < bestScore) {
      bestScore = ahead + 2 * aside;
      best = k;
    }
  }
  return best;
}

// Whether the screen shows a hover highlight for keys to move: not during the intro
// or the credits, nor while the dice roll.
bool HighlightShown(const TForm1& f) {
  switch (f.GameState) {
    case StateIntro:
    case StateCredits:
      return false;
    case StateDiceGame:
      return !f.Timer3.Enabled();
    default:
      return true;
  }
}

// The highlight's move for an arrow or Tab; false for any other key.
bool MoveHighlight(TForm1& f, int key, int modifiers) {
  int32_t k;
  switch (key) {
    case KeyTab: k = NextInOrder(f, (modifiers & ModShift) ? -1 : 1); break;
    case KeyUp: k = NearestToward(f, 0, -1); break;
    case KeyDown: k = NearestToward(f, 0, 1); break;
    case KeyLeft: k = NearestToward(f, -1, 0); break;
    case KeyRight: k = NearestToward(f, 1, 0); break;
    default: return false;
  }
  if (HighlightShown(f) && ButtonCount(f) > 0) {
    f.HoverButton(k);
    f.HighlightByKeys = k > 0;
  }
  return true;
}

// Clicks where the pointer rests; the click acts on the highlight, wherever that is.
// Only the pointer presses the painted buttons beside the lists (the rewind button).
void Click(TForm1& f) {
  f.ClickFromKey = true;
  try {
    f.Image1MouseDown(f.PointerX, f.PointerY);
  } catch (...) {
    f.ClickFromKey = false;
    throw;
  }
  f.ClickFromKey = false;
}

// The n-th answer on screen, hovered and clicked.
void ChooseAnswer(TForm1& f, int n) {
  if (n > static_cast<int>(f.Resp.size()) || n > ButtonCount(f) || !Reachable(f, n)) return;
  f.HoverButton(n);
  Click(f);
}

// Return or Space over a dialogue's answers: Return chooses the answer the keys
// highlighted; anything else only shows how an answer is chosen.
void GoOnOverAnswers(TForm1& f, int key) {
  if (key == KeyReturn && f.HighlightByKeys && f.BAct > 0) {
    Click(f);
    return;
  }
  if (!f.AnswerHintShown) {
    f.AnswerHintShown = true;
    f.Redraw();
  }
}

// The speed keys of the town, for a story with the speed control: 1, 2 and 3 for
// 1×, 3× and 10×, R to rest until morning. False for any other key.
bool SpeedKey(TForm1& f, int key) {
  if (!f.Story.SpeedControl || f.GameState != StateTown) return false;
  if (key == KeySpeedUp || key == KeySpeedDown) {  // a controller's shoulder buttons
    f.SetClockSpeed(NextClockSpeed(f.Speed.Factor, key == KeySpeedUp ? 1 : -1));
    return true;
  }
  if (key >= '1' && key <= '3') {
    f.SetClockSpeed(kClockSpeeds[key - '1']);
    return true;
  }
  if (key == 'r') {
    f.RestUntilMorning();
    return true;
  }
  return false;
}

// F5 quicksaves (F7 in author mode, where F5 reloads the screen) and F9 quickloads,
// for a story with the autosave. False for any other key.
bool QuickKey(TForm1& f, int key) {
  if (!f.Story.Autosave) return false;
  if (key == FunctionKey(f.Author.Enabled ? 7 : 5)) {
    QuickSave(f);
    return true;
  }
  if (key == FunctionKey(9)) {
    QuickLoad(f);
    return true;
  }
  return false;
}

// Keys while the history panel is open; none reaches the dialogue under it.
void HistoryKey(TForm1& f, int key) {
  const int page = 5;
  switch (key) {
    case KeyUp: ScrollHistory(f, 1); break;
    case KeyDown: ScrollHistory(f, -1); break;
    case KeyPageUp: ScrollHistory(f, page); break;
    case KeyPageDown: ScrollHistory(f, -page); break;
    case KeyHome: ScrollHistory(f, static_cast<int>(kHistoryLimit)); break;
    case KeyEnd: ScrollHistory(f, -static_cast<int>(kHistoryLimit)); break;
    case KeyEscape:
    case KeyReturn:
    case KeySpace:
    case 'h':
      f.CloseHistory();
      break;
    default:
      break;
  }
}

// Every key but those of a screen's own panels: the close, Escape, the quick and speed
// keys, the highlight's moves, then what each screen does with the rest.
void PressKey(TForm1& f, int Key, int Modifiers) {
  if (f.Author.Enabled && f.AuthorKey(Key, Modifiers)) return;
  if (Key == FunctionKey(4) && (Modifiers & ModAlt)) {  // where the desktop leaves it to the game
    f.FormCloseQuery();
    return;
  }
  if (Key == KeyCtrl) {  // on its own: held for skipping, nothing else
    SkipKey(f, Key);
    return;
  }
  if (f.HistoryOpen()) {
    HistoryKey(f, Key);
    return;
  }
  if (f.Journal.Shown) {
    JournalKey(f, Key);
    return;
  }
  // Escape, and a controller's Start in the town, where Escape pauses.
  if (Key == KeyEscape || (Key == KeyPause && f.GameState == StateTown)) {
    char escape = 27;
    f.FormKeyPress(escape);
    return;
  }
  if (Modifiers & (ModCtrl | ModAlt)) return;  // the desktop's shortcuts, not the game's
  if (QuickKey(f, Key) || SpeedKey(f, Key)) return;
  if (MoveHighlight(f, Key, Modifiers)) return;
  if (Key == KeyReturn || Key == KeySpace) {
    if (f.GameState == StateDialogue && !f.Resp.empty())
      GoOnOverAnswers(f, Key);
    else
      Click(f);
  } else if (f.GameState == StateDialogue && Key >= '1' && Key <= '9') {
    ChooseAnswer(f, Key - '0');
  } else if (f.GameState == StateDialogue && Key == 'h') {
    f.OpenHistory();
  } else if (Key == 'j' && OpenJournal(f)) {
    return;
  } else if (Key == KeyBackspace) {
    RewindChoice(f);
  } else if (SkipKey(f, Key)) {
    return;
  }
}

}  // namespace

void TForm1::FormKeyDown(int Key, int Modifiers) {
  if (!KeyMeantHere(*this, Key)) return;
  const ScreenIdentity before = CurrentScreen(*this);
  PressKey(*this, Key, Modifiers);
  SpendKeyIfScreenChanged(*this, Key, before);
}

void TForm1::FormMouseWheel(int Delta) {
  if (Journal.Shown) {
    JournalWheel(*this, Delta);
  } else if (HistoryOpen()) {
    // Up goes back in time; down at the newest line returns to the dialogue.
    // Up past the oldest line takes back the last choice, where the story allows it.
    if (Delta < 0 && History.Scroll == 0)
      CloseHistory();
    else if (Delta > 0 && History.Scroll >= HistoryMaxScroll(Svc.canvas, History, W, H) && CanRewind(*this))
      RewindChoice(*this);
    else
      ScrollHistory(*this, Delta);
  } else if (GameState == StateDialogue && Delta > 0) {
    if (!OpenHistory()) RewindChoice(*this);  // no history panel: the wheel goes back at once
  }
}
