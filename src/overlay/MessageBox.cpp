/*
 * Sizes, paints and runs a modal box over the game's last frame and returns the index of the
 * button that answered. RunMessageBox keeps the frame, lays the box out once, then repaints and
 * waits for one event at a time until an event yields an answer, and puts the bare frame back.
 * Painting and hit testing use the same layout, so the rectangles drawn are the ones a click is
 * tested against.
 */
#include "overlay/MessageBox.h"

#include "overlay/CanvasSettings.h"
#include "platform/Keys.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kCaptionFace = "Blackadder ITC";
const char* const kTextFace = "DejaVu Sans";
constexpr TColor kBorder{0x5B, 0x3A, 0x1F};
constexpr TColor kButtonColour{0xFB, 0xF6, 0xEA};

int Pixels(int points) { return points * 96 / 72; }

void Fill(Canvas& c, const TRect& r, TColor colour) {
  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = colour;
  c.FillRect(r);
}

// The clear brush keeps Rectangle from painting over what Fill has laid inside.
void Outline(Canvas& c, const TRect& r, TColor colour, int width) {
  c.BrushStyle = TBrushStyle::Clear;
  c.PenColor = colour;
  c.PenWidth = width;
  c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

bool Inside(const TRect& r, int x, int y) { return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom; }

int ButtonAt(const MessageBoxLayout& layout, int x, int y) {
  for (size_t i = 0; i < layout.Buttons.size(); ++i)
    if (Inside(layout.Buttons[i], x, y)) return static_cast<int>(i);
  // No button here: a click then leaves the box open, and a move leaves the selection where it
  // was.
  return -1;
}

}  // namespace

MessageBoxLayout LayOutMessageBox(Canvas& canvas, int width, int height, const MessageBoxSpec& spec) {
  MessageBoxLayout L;
  // At scale 1 a screen 1920 across gives a caption of 27 points and text of 17, which makes pad
  // 22 pixels.
  auto scaled = [&](int points) { return std::max(6, static_cast<int>(std::nearbyint(points * spec.TextScale))); };
  L.CaptionPoints = scaled(std::max(12, width / 70));
  L.TextPoints = scaled(std::max(10, width / 110));
  const int pad = Pixels(L.TextPoints);
  // Half the screen but no less than 420, unless that would come closer than 10 pixels to the
  // sides: 1920 gives 960, 640 gives 420, 400 gives 380.
  const int panelWidth = std::min(width - 20, std::max(420, width / 2));
  const int bandHeight = Pixels(L.CaptionPoints) * 8 / 5;
  const int buttonHeight = Pixels(L.TextPoints) * 5 / 2;
  const int textWidth = panelWidth - 2 * pad;

  // Set before measuring: the text's height and the labels' widths below must be taken in the face
  // PaintMessageBox writes them in.
  canvas.FontName = kTextFace;
  canvas.FontSize = L.TextPoints;
  // The text takes what it needs, up to what the screen leaves; the rest is cut.
  const int room = height - 20 - bandHeight - buttonHeight - 3 * pad;
  const int textHeight = std::clamp(canvas.TextHeight(textWidth, spec.Text), Pixels(L.TextPoints), std::max(room, 1));
  const int panelHeight = bandHeight + textHeight + buttonHeight + 3 * pad;

  const int left = (width - panelWidth) / 2, top = std::max(10, (height - panelHeight) / 2);
  L.Panel = {left, top, left + panelWidth, top + panelHeight};
  L.Band = {left, top, left + panelWidth, top + bandHeight};
  L.Text = {left + pad, top + bandHeight + pad, left + pad + textWidth, top + bandHeight + pad + textHeight};

  int buttonWidth = Pixels(L.TextPoints) * 6;
  for (const std::string& label : spec.Buttons)
    buttonWidth = std::max(buttonWidth, canvas.TextWidth(label) + 2 * pad);
  // The row of buttons ends one pad inside the panel's right edge; the last pad added gives back
  // the gap counted after the final button. Two buttons 132 wide with a pad of 22 start 308 and
  // 154 pixels left of that edge.
  int x = L.Panel.Right - pad - static_cast<int>(spec.Buttons.size()) * (buttonWidth + pad) + pad;
  const int y = L.Panel.Bottom - pad - buttonHeight;
  for (size_t i = 0; i < spec.Buttons.size(); ++i, x += buttonWidth + pad)
    L.Buttons.push_back({x, y, x + buttonWidth, y + buttonHeight});
  return L;
}

void PaintMessageBox(Canvas& c, const MessageBoxLayout& L, const MessageBoxSpec& spec, int selected) {
  Fill(c, L.Panel, kPanelColour);
  Fill(c, L.Band, spec.Look == MessageBoxSpec::Error ? kErrorBand : kQuestionBand);
  Outline(c, L.Panel, kBorder, 3);

  c.FontName = kCaptionFace;
  c.FontSize = L.CaptionPoints;
  c.TextOut(L.Band.Left + Pixels(L.TextPoints), L.Band.Top + Pixels(L.CaptionPoints) / 5, spec.Caption);

  c.FontName = kTextFace;
  c.FontSize = L.TextPoints;
  c.TextStyle = TTextStyle{};
  c.TextRect(L.Text, L.Text.Left, L.Text.Top, spec.Text);

  for (size_t i = 0; i < L.Buttons.size(); ++i) {
    const TRect& b = L.Buttons[i];
    Fill(c, b, kButtonColour);
    bool chosen = static_cast<int>(i) == selected;
    Outline(c, b, chosen ? clBlack : kBorder, chosen ? 3 : 1);
    int labelWidth = c.TextWidth(spec.Buttons[i]);
    c.TextOut((b.Left + b.Right - labelWidth) / 2, b.Top + (b.Bottom - b.Top - Pixels(L.TextPoints) * 6 / 5) / 2,
              spec.Buttons[i]);
  }
}

// The spec needs at least one button, since the arrow keys take a remainder by the count, and
// OnQuit and OnEscape must not be negative, or the loop would go on waiting.
int RunMessageBox(ModalScreen& screen, const MessageBoxSpec& spec) {
  const int count = static_cast<int>(spec.Buttons.size());
  Canvas& canvas = screen.Surface();
  // The box paints in its own faces and colours; the game's screen goes on with the
  // pen, brush and font it had, as if the box had never been there.
  CanvasSettings kept(canvas);
  screen.KeepFrame();
  MessageBoxLayout layout = LayOutMessageBox(canvas, screen.Width(), screen.Height(), spec);
  int selected = spec.Selected;
  int answer = -1;
  while (answer < 0) {
    screen.RestoreFrame();
    PaintMessageBox(canvas, layout, spec, selected);
    screen.Show();
    ModalEvent e = screen.Wait();
    switch (e.What) {
      case ModalEvent::Quit:
        answer = spec.OnQuit;
        break;
      case ModalEvent::Move:
        if (int hovered = ButtonAt(layout, e.X, e.Y); hovered >= 0) selected = hovered;
        break;
      case ModalEvent::Click:
        answer = ButtonAt(layout, e.X, e.Y);
        break;
      case ModalEvent::Key:
        // Escape is tried first, then the letters, whose place in Keys is the button's index: with
        // "yn", n gives 1. The range test stops a larger code that turns into a letter when cut to
        // a char, as 377 would become y. The arrows wrap round: left from button 0 of two gives 1.
        if (e.KeyCode == KeyEscape) answer = spec.OnEscape;
        else if (size_t at = spec.Keys.find(static_cast<char>(e.KeyCode));
                 e.KeyCode > 0 && e.KeyCode < 128 && at != std::string::npos && static_cast<int>(at) < count)
          answer = static_cast<int>(at);
        else if (e.KeyCode == KeyReturn || e.KeyCode == KeySpace) answer = selected;
        else if (e.KeyCode == KeyLeft || e.KeyCode == KeyUp) selected = (selected + count - 1) % count;
        else if (e.KeyCode == KeyRight || e.KeyCode == KeyDown || e.KeyCode == KeyTab)
          selected = (selected + 1) % count;
        break;
      case ModalEvent::Repaint:
        break;
    }
  }
  screen.RestoreFrame();
  screen.Show();
  return answer;
}
