#include "overlay/DialogueComforts.h"

#include "form/TForm1.h"
#include "dialogue/Rewind.h"
#include "dialogue/Skipping.h"
#include "overlay/CanvasSettings.h"
#include "overlay/Reading.h"
#include "render/FitOnScreen.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kSmallFace = "DejaVu Sans";
constexpr TColor kPlateColour{0xF3, 0xEA, 0xD3};
constexpr TColor kPlateBorder{0x5B, 0x3A, 0x1F};

// Halves go to the even neighbour in the default rounding mode: 0.5 of 1365 is 682.5 and gives
// 682.
int Px(double fraction, int size) { return static_cast<int>(std::nearbyint(fraction * size)); }

void PaintRewindButton(TForm1& f) {
  if (!CanRewind(f)) return;
  Canvas& c = f.Svc.canvas;
  const TRect r = RewindButton(f);
  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = kPlateColour;
  c.PenColor = kPlateBorder;
  c.PenWidth = 2;
  c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
  c.FontName = kSmallFace;
  c.FontSize = std::max(8, (r.Bottom - r.Top) * 72 / 96 / 3);
  const std::string label = std::string(kRewindLabel) + " (Backspace)";
  const int room = r.Right - r.Left - (r.Bottom - r.Top) / 3;  // a margin inside the frame
  while (c.TextWidth(label) > room && c.FontSize > 6) --c.FontSize;
  c.TextOut(r.Left + (r.Right - r.Left - c.TextWidth(label)) / 2,
            r.Top + (r.Bottom - r.Top - c.TextHeight(1 << 20, label)) / 2, label);
}

// A line of small text at the bottom of the dialogue, right of the rewind button.
void PaintFootNote(TForm1& f, const std::string& text) {
  Canvas& c = f.Svc.canvas;
  // The button's place is used even when no button is painted, so the note does not jump as
  // rewinding comes and goes.
  const TRect button = RewindButton(f);
  c.FontName = kSmallFace;
  c.FontSize = std::max(8, f.W / 140);
  c.TextOut(button.Right + f.W / 60, button.Top + (button.Bottom - button.Top - c.TextHeight(1 << 20, text)) / 2,
            text);
}

// The key number of each answer, in the answers' own face, just left of its box.
void PaintAnswerNumbers(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  c.FontName = StoryFace(f);
  c.FontSize = FitDialogueOnScreen(f).Points;
  // The numbers stand in the margin left of the answers, never out on the frame: a
  // number too wide for it is written smaller.
  const int room = Px(f.BCoor.empty() ? 0 : f.BCoor[0][1], f.W) - f.W / 40;
  while (c.FontSize > 6 && c.TextWidth(AnswerNumber(0) + " ") > room) --c.FontSize;
  for (size_t i = 0; i < f.Resp.size() && i < f.BCoor.size() && i < 9; ++i) {
    const std::string number = AnswerNumber(i);
    c.TextOut(Px(f.BCoor[i][1], f.W) - c.TextWidth(number + " "), Px(f.BCoor[i][2], f.H) + 3, number);
  }
}

}  // namespace

std::string AnswerNumber(size_t index) { return std::to_string(index + 1) + "."; }

void PaintDialogueComforts(TForm1& f) {
  CanvasSettings kept(f.Svc.canvas);
  if (f.Story.Rewind) PaintRewindButton(f);
  if (f.Story.ReadingAids && !f.Resp.empty()) PaintAnswerNumbers(f);
  // What skipping has to say comes first; the hint fills the line only when that is empty and no
  // answers are on screen.
  std::string note = SkipIndicator(f);
  if (note.empty() && f.Story.ReadingAids && f.Resp.empty() && f.DialoguesPlayed < kGoOnHintDialogues)
    note = kGoOnHint;
  if (!note.empty()) PaintFootNote(f, note);
}
