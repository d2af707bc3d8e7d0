#pragma once
// The lines said in the dialogues of this run, oldest first, for the history panel
// (painted by overlay/HistoryPanel). Nothing of it is saved; a new run starts empty.

#include "platform/Picture.h"

#include <cstddef>
#include <deque>
#include <string>

struct SaidLine {
  std::string Speaker;  // empty for narration
  std::string Text;     // as the dialogue file has it, before the screen's wrapping
  int Scene = 0;        // the dialogue it was said in, counted from 1 in this run
  bool Own = false;     // the player's own answer, not a line of the dialogue
};

// The oldest lines are forgotten beyond this many.
inline constexpr size_t kHistoryLimit = 500;

struct DialogueHistory {
  std::deque<SaidLine> Lines;
  int Scene = 0;
  size_t Recorded = 0;  // lines recorded in this run, the forgotten ones included

  // The panel over the dialogue.
  bool Shown = false;
  int Scroll = 0;             // the newest lines hidden below the panel; 0 shows the newest
  bool PointerMoved = false;  // the pointer moved while the panel was shown
  // The panel's picture, "images/History.png": a data folder without it has no
  // history panel. Looked for once, when the panel is first asked for.
  Picture Img;
  bool Looked = false;

  // A new dialogue begins; it opens without the panel.
  void StartScene() {
    ++Scene;
    Shown = false;
  }
  void Record(const std::string& speaker, const std::string& text, bool own = false) {
    Lines.push_back({speaker, text, Scene, own});
    ++Recorded;
    if (Lines.size() > kHistoryLimit) Lines.pop_front();
  }
  // Takes back what was recorded since `Recorded` was `recorded` (a rewound choice).
  void ForgetSince(size_t recorded, int scene) {
    while (Recorded > recorded && !Lines.empty()) {
      Lines.pop_back();
      --Recorded;
    }
    Recorded = recorded;
    Scene = scene;
  }
};
