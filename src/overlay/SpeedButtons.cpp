/*
 * Places, finds and paints the row of speed buttons tied to the town's clock plaque. SpeedButtons
 * works the row out afresh from the plaque's place at each call, so no boxes are stored, and
 * painting uses the very boxes it returns. SpeedButtonAt searches the list it is given, so a click
 * matches the screen when that list was made from the same state.
 */
#include "overlay/SpeedButtons.h"

#include "form/TForm1.h"
#include "overlay/TownPanels.h"

#include <algorithm>

namespace {

constexpr TColor kButtonColour{0xF3, 0xEA, 0xD3};
constexpr TColor kChosenColour{0xE0, 0xB8, 0x5A};
constexpr TColor kBorder{0x5B, 0x3A, 0x1F};

std::string Label(int32_t factor) { return factor == 0 ? "Rest" : std::to_string(factor) + "\xC3\x97"; }

// Resting outranks the factor: while it is set no numbered button counts as chosen, whatever
// Speed.Factor holds.
bool Chosen(const TForm1& f, int32_t factor) {
  return factor == 0 ? f.Speed.Resting : !f.Speed.Resting && f.Speed.Factor == factor;
}

}  // namespace

std::vector<SpeedButton> SpeedButtons(const TForm1& f) {
  if (!f.Story.SpeedControl || f.GameState != StateTown) return {};
  // Under the plaque's place (above it when the plaque sits at the bottom), as wide.
  const TRect plaque = PlaquePlace(f, f.W, f.H);
  // On a surface 1280 wide the plaque is 160 × 80, so the row is 32 high with gaps of 2.
  const int width = plaque.Right - plaque.Left, height = std::max(18, (plaque.Bottom - plaque.Top) * 2 / 5);
  const int gap = std::max(2, width / 60);
  const bool above = plaque.Bottom + gap + height > f.ClientHeight;
  const int top = above ? plaque.Top - gap - height : plaque.Bottom + gap;
  std::vector<SpeedButton> buttons;
  const int32_t factors[] = {kClockSpeeds[0], kClockSpeeds[1], kClockSpeeds[2], 0};
  const int count = static_cast<int>(std::size(factors));
  // The division drops its remainder: (160 - 6) / 4 gives 38, so the row ends 2 pixels short of
  // the plaque's right edge.
  const int each = (width - (count - 1) * gap) / count;
  for (int i = 0; i < count; ++i) {
    const int left = plaque.Left + i * (each + gap);
    buttons.push_back({{left, top, left + each, top + height}, factors[i]});
  }
  return buttons;
}

const SpeedButton* SpeedButtonAt(const std::vector<SpeedButton>& buttons, int x, int y) {
  for (const SpeedButton& b : buttons)
    if (b.Box.Left <= x && x < b.Box.Right && b.Box.Top <= y && y < b.Box.Bottom) return &b;
  return nullptr;
}

void PaintSpeedButtons(TForm1& f) {
  const std::vector<SpeedButton> buttons = SpeedButtons(f);
  if (buttons.empty()) return;
  Canvas& c = f.Svc.canvas;
  c.FontName = "DejaVu Sans";
  const int height = buttons[0].Box.Bottom - buttons[0].Box.Top;
  c.FontSize = std::max(7, height * 72 / 96 / 2);
  for (const SpeedButton& b : buttons) {
    const bool chosen = Chosen(f, b.Factor);
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = chosen ? kChosenColour : kButtonColour;
    c.PenColor = kBorder;
    c.PenWidth = chosen ? 3 : 1;
    c.Rectangle(b.Box.Left, b.Box.Top, b.Box.Right, b.Box.Bottom);
    const std::string label = Label(b.Factor);
    c.TextOut((b.Box.Left + b.Box.Right - c.TextWidth(label)) / 2,
              b.Box.Top + (height - c.FontSize * 96 / 72 * 6 / 5) / 2, label);
  }
}
