/*
 * Draws the current screen's rectangles from their stored screen fractions, each with a label on a
 * dark plate. PaintHotSpots does not ask HasHotSpots itself; it walks BCoor and takes the target
 * text for the same index from BTarg.
 */
#include "overlay/HotSpotOverlay.h"

#include "form/TForm1.h"
#include "menus/MenuEdit.h"
#include "overlay/CanvasSettings.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor kOutline{255, 0, 255}, kPicked{255, 230, 0}, kLabelBack{20, 20, 20};

int Px(double fraction, int size) { return static_cast<int>(std::nearbyint(fraction * size)); }

}  // namespace

bool HasHotSpots(const TForm1& f) {
  switch (f.GameState) {
    case StateMenu:
    case StatePlaceMenu:
    case StateSubMenu:
    case StateDiceGame:
    case StateTown:
      return !f.CurrentMenu.empty();
    default:
      return false;
  }
}

// k must be below BCoor's size, as at() throws otherwise; a rectangle with no matching target gets
// its edges alone.
std::string HotSpotLabel(const TForm1& f, size_t k) {
  const NumberStyle shown{4, false, true};
  const CA& r = f.BCoor.at(k);
  std::string label = k < f.BTarg.size() ? f.BTarg[k] : "";
  for (int i = 1; i <= 4; ++i) label += " " + WriteEdge(r[i], shown);
  return label;
}

void PaintHotSpots(TForm1& f) {
  Canvas& c = f.Svc.canvas;
  CanvasSettings kept(c);
  c.FontName = "DejaVu Sans";
  c.FontSize = std::max(8, f.H / 90);
  c.TextStyle = TTextStyle{};
  for (size_t k = 0; k < f.BCoor.size(); ++k) {
    const CA& r = f.BCoor[k];
    const TRect box{Px(r[1], f.W), Px(r[2], f.H), Px(r[3], f.W), Px(r[4], f.H)};
    // Set anew for each rectangle: the label's solid brush from the round before would otherwise
    // fill the box and hide the screen.
    c.BrushStyle = TBrushStyle::Clear;
    c.PenColor = static_cast<int>(k) == f.Author.HotSpot ? kPicked : kOutline;
    c.PenWidth = 2;
    c.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
    const std::string label = HotSpotLabel(f, k);
    const int width = c.TextWidth(label) + 6, height = c.TextHeight(1 << 20, label) + 2;
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kLabelBack;
    c.FillRect({box.Left + 2, box.Top + 2, box.Left + 2 + width, box.Top + 2 + height});
    c.FontColor = c.PenColor;
    c.TextOut(box.Left + 5, box.Top + 3, label);
  }
}
