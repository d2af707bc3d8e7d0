// Pointer hover: BAct stays on the button under the pointer (a click is dispatched in
// app/Clicks.cpp).
#include "form/TForm1.h"

int32_t TForm1::ButtonUnder(int32_t X, int32_t Y) const {
  double fx = static_cast<double>(X) / W;
  double fy = static_cast<double>(Y) / H;
  // Of overlapping buttons the last one in the file wins, so the search runs from
  // the end and stops at the first under the pointer.
  for (size_t i = BCoor.size(); i-- > 0;) {
    const CA& r = BCoor[i];
    if (r[1] < fx && fx < r[3] && r[2] < fy && fy < r[4]) return static_cast<int32_t>(i) + 1;
  }
  return 0;
}

void TForm1::Image1MouseMove(int32_t X, int32_t Y) {
  PointerX = X;
  PointerY = Y;
  if (GameState == StateIntro) return;
  if (HistoryOpen()) {  // the dialogue under the panel keeps its hover until the panel goes
    History.PointerMoved = true;
    return;
  }
  if (Journal.Shown) return;  // so does the screen under the journal
  // The winner is found first and the screen repainted once, however many buttons
  // lie under the pointer. A pointer that takes the highlight from the keys keeps it.
  const int32_t k = ButtonUnder(X, Y);
  if (k != BAct) HighlightByKeys = false;
  HoverButton(k);
}

void TForm1::HoverButton(int32_t k) {
  if (k != BAct) {
    BAct = k;
    Redraw();
  }
}

void TForm1::HoverAtRestingPointer() {
  // A pointer that has not moved since the lists changed would otherwise leave BAct
  // at 0, and the button or answer right under it would ignore the next click.
  HighlightByKeys = false;
  if (PointerX < 0 || GameState == StateIntro) return;
  BAct = ButtonUnder(PointerX, PointerY);
}
