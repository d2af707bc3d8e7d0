#pragma once
// The dialogue history: a panel over the dialogue with the lines said so far in this
// run, each under its speaker's name, the newest at the bottom, scrolled by whole
// lines. It shows only for a data folder with "images/History.png".

#include "state/History.h"
#include "platform/Canvas.h"

#include <string>
#include <vector>

class TForm1;

struct HistoryRow {
  std::string Text;
  bool IsSpeaker = false;  // a speaker's name, above the rows of what they said
  bool Indented = false;   // what a speaker said; narration is not indented
  int Top = 0;
};

struct HistoryView {
  TRect Panel;                   // the picture's rectangle
  TRect Text;                    // where the rows go
  std::vector<HistoryRow> Rows;  // top to bottom
  int Entries = 0;               // said lines shown, whole or in part
  bool MoreAbove = false;        // older lines are out of sight
  bool MoreBelow = false;        // newer lines are scrolled away
};

// The history on a width × height screen, with its newest `Scroll` lines scrolled
// away. Measures with the canvas, whose settings it leaves as it found them.
HistoryView LayOutHistory(Canvas& canvas, const DialogueHistory& history, int width, int height);

// How far the history scrolls: the Scroll at which its oldest line is at the top.
int HistoryMaxScroll(Canvas& canvas, const DialogueHistory& history, int width, int height);

// Scrolls the open panel by whole said lines, positive toward the oldest, as far as
// there is something to see; repaints when it moved.
void ScrollHistory(TForm1& f, int lines);

// Paints the panel over the dialogue while it is open.
void PaintHistoryPanel(TForm1& f);

// The panel's caption and the hint at its foot.
inline constexpr const char* kHistoryCaption = "What was said";
// The name over the player's own answers.
inline constexpr const char* kOwnAnswerName = "You answered";
inline constexpr const char* kHistoryHint = "Wheel or arrows: scroll     Escape, H or a click: back";
