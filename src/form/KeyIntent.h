#pragma once
// Keys on purpose. A key belongs to the screen the player saw when pressing it: one
// made while an earlier screen showed reaches nothing on the screen that came after
// it (a second Space pressed while the town was still being drawn enters no building;
// an Escape meant for the town does not ask to quit in the scene that opened under
// it; a "2" for the clock answers no question). And a key whose press closed a
// screen is spent on it: its repeats reach no screen after it until it is let go, nor
// does the same key pressed again in the next screen's first moments (a double tap).
//
// The event loop tells which frame was on screen when a key was made and each frame
// it shows (platform/SdlApp.h); without that (headless play) every key counts.

#include <cstdint>
#include <string>

class TForm1;

// What makes one screen another: the state, the menu, the dialogue, and the journal
// or the history panel over them.
struct ScreenIdentity {
  int32_t State = 0;
  std::string Menu;
  int64_t Dialogue = 0;
  bool Journal = false, History = false;
  bool operator==(const ScreenIdentity& o) const {
    return State == o.State && Menu == o.Menu && Dialogue == o.Dialogue && Journal == o.Journal &&
           History == o.History;
  }
  bool operator!=(const ScreenIdentity& o) const { return !(*this == o); }
};

// A held key repeats within this many milliseconds of its last press; a press later
// than that is a new one even when its release went unseen (a message box took it).
inline constexpr int64_t kKeyRepeatGapMs = 750;

struct KeyIntent {
  int64_t FrameOnScreen = 0;     // the last frame the event loop showed
  int64_t InputFrame = -1;       // the frame on screen when the event in hand was made; -1: not told
  int64_t ScreenFirstFrame = 0;  // the first frame that shows the screen painted last
  ScreenIdentity Painted;        // the screen painted last
  int64_t Dialogues = 0;         // dialogues started in this run, one screen each
  int SpentKey = 0;              // the key that closed the last screen
  int64_t SpentSince = 0;        // when it closed it (NowMs)
  int64_t SpentAt = 0;           // when it was pressed, or last repeated
  bool SpentHeld = false;        // not let go since
};

ScreenIdentity CurrentScreen(const TForm1& f);
// After each paint: a new screen is first seen on the next frame shown.
void NotePaintedScreen(TForm1& f);
// Whether the key just pressed is meant for the screen on show. A spent key's repeat
// is not, and renews its spending.
bool KeyMeantHere(TForm1& f, int key);
// After a key was handled: when it changed the screen, it is spent.
void SpendKeyIfScreenChanged(TForm1& f, int key, const ScreenIdentity& before);
// A key was let go: it is no longer spent.
void KeyReleased(TForm1& f, int key);
