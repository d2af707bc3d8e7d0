/*
 * Tells which screen a key belongs to by comparing screen identities and frame numbers, all kept
 * in f.Keys. The caller takes CurrentScreen before handling a key and hands it to
 * SpendKeyIfScreenChanged afterwards. KeyMeantHere then refuses that key's repeats, and keys made
 * on a frame before the painted screen's first.
 */
#include "form/KeyIntent.h"

#include "form/TForm1.h"
#include "platform/Keys.h"

namespace {

int64_t NowOf(const TForm1& f) { return f.Now ? f.Now() : 0; }

// Ctrl is held for skipping whatever shows, and the moving keys repeat on purpose.
bool BelongsToNoScreen(int key) {
  return key == KeyCtrl || key == KeyUp || key == KeyDown || key == KeyLeft || key == KeyRight ||
         key == KeyTab || key == KeyPageUp || key == KeyPageDown;
}

}  // namespace

ScreenIdentity CurrentScreen(const TForm1& f) {
  return {f.GameState, f.CurrentMenu, f.GameState == StateDialogue ? f.Keys.Dialogues : 0, f.Journal.Shown,
          f.HistoryOpen()};
}

void NotePaintedScreen(TForm1& f) {
  ScreenIdentity now = CurrentScreen(f);
  if (now == f.Keys.Painted) return;
  f.Keys.Painted = std::move(now);
  // With frame 41 showing, the new screen starts at 42, so a key made on 41 is refused.
  f.Keys.ScreenFirstFrame = f.Keys.FrameOnScreen + 1;
}

bool KeyMeantHere(TForm1& f, int key) {
  KeyIntent& k = f.Keys;
  if (BelongsToNoScreen(key)) return true;
  if (key == k.SpentKey) {
    const int64_t now = NowOf(f);
    if (k.SpentHeld && now - k.SpentAt < kKeyRepeatGapMs) {  // its repeat
      k.SpentAt = now;
      return false;
    }
    // Counted from the closing press, not from its last repeat: once released, a tap at 200 ms is
    // refused, one at 300 goes on to the frame test.
    if (now - k.SpentSince < kAnswerGuardMs) return false;  // tapped again at once
    k.SpentKey = KeyNone;
  }
  return !(k.InputFrame >= 0 && k.InputFrame < k.ScreenFirstFrame);
}

void SpendKeyIfScreenChanged(TForm1& f, int key, const ScreenIdentity& before) {
  if (!f.Now || BelongsToNoScreen(key) || CurrentScreen(f) == before) return;
  f.Keys.SpentKey = key;
  f.Keys.SpentSince = f.Keys.SpentAt = NowOf(f);
  f.Keys.SpentHeld = true;
}

void KeyReleased(TForm1& f, int key) {
  if (key == f.Keys.SpentKey) f.Keys.SpentHeld = false;
}
