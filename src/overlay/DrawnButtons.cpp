#include "overlay/DrawnButtons.h"

#include "form/TForm1.h"
#include "overlay/CanvasSettings.h"
#include "form/OptInPicture.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kStoryFace = "Blackadder ITC";
constexpr double kArtWidth = 1920;  // the screen width the story's pictures are drawn for

// A menu file may hold any number as an edge: positions are held well inside int.
int RoundEven(double x) { return static_cast<int>(std::nearbyint(std::clamp(x, -1e9, 1e9))); }

TRect ButtonRect(const TForm1& f, const CA& r) {
  return {RoundEven(static_cast<double>(f.W) * r[1]), RoundEven(static_cast<double>(f.H) * r[2]),
          RoundEven(static_cast<double>(f.W) * r[3]), RoundEven(static_cast<double>(f.H) * r[4])};
}

// The label in the story's face, as large as a good half of the button's height allows
// and small enough to fit between the frame's sides, centred, in the colour set.
void WriteLabel(Canvas& c, const TRect& r, int side, const std::string& label) {
  const int width = r.Right - r.Left, height = r.Bottom - r.Top;
  const int room = std::max(1, width - 2 * side);
  c.FontName = kStoryFace;
  c.FontSize = std::max(6, height * 55 / 100 * 72 / 96);
  while (c.FontSize > 6 && c.TextWidth(label) > room) --c.FontSize;
  const int textWidth = c.TextWidth(label), lineHeight = c.TextHeight(1 << 20, label);
  c.TextOut(r.Left + (width - textWidth) / 2, r.Top + (height - lineHeight) / 2, label);
}

}  // namespace

std::array<FramePiece, 9> FramePieces(int width, int height, const TRect& button, double scale) {
  // Where the picture is cut, and how wide its corners are drawn.
  const int cutX[4] = {0, width / 3, width - width / 3, width};
  const int cutY[4] = {0, height / 3, height - height / 3, height};
  const int w = button.Right - button.Left, h = button.Bottom - button.Top;
  const int sideX = std::min(RoundEven(cutX[1] * scale), w / 2);
  const int sideY = std::min(RoundEven(cutY[1] * scale), h / 2);
  const int toX[4] = {button.Left, button.Left + sideX, button.Right - sideX, button.Right};
  const int toY[4] = {button.Top, button.Top + sideY, button.Bottom - sideY, button.Bottom};
  std::array<FramePiece, 9> pieces{};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col)
      pieces[static_cast<size_t>(row * 3 + col)] = {{cutX[col], cutY[row], cutX[col + 1], cutY[row + 1]},
                                                    {toX[col], toY[row], toX[col + 1], toY[row + 1]}};
  return pieces;
}

bool DrawnButtonsOn(TForm1& f) { return LookForOptInPicture(f, "images/Button.png", f.ButtonImg, f.ButtonLooked); }

void PaintDrawnButtons(TForm1& f) {
  if (!DrawnButtonsOn(f)) return;
  Canvas& c = f.Svc.canvas;
  CanvasSettings kept(c);
  const double scale = static_cast<double>(f.W) / kArtWidth;
  const int width = f.ButtonImg.Width(), height = f.ButtonImg.Height();
  // The picture is cut once a paint; the pieces are small.
  std::array<Picture, 9> parts;
  std::array<FramePiece, 9> cuts = FramePieces(width, height, {0, 0, width, height}, 1.0);
  for (size_t i = 0; i < parts.size(); ++i) {
    const TRect& from = cuts[i].From;
    parts[i] = f.ButtonImg.Part(from.Left, from.Top, from.Right - from.Left, from.Bottom - from.Top,
                                "images/Button.png#" + std::to_string(i + 1));
  }
  // The label is written on the frame's middle: dark on a light one, light on a dark one.
  c.FontColor = parts[4].MeanBrightness() < 0.5 ? clWhite : clBlack;
  const size_t buttons = std::min(f.BCoor.size(), f.BLabel.size());
  for (size_t b = 0; b < buttons; ++b) {
    if (f.BLabel[b].empty()) continue;
    const TRect r = ButtonRect(f, f.BCoor[b]);
    if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
    const std::array<FramePiece, 9> pieces = FramePieces(width, height, r, scale);
    for (size_t i = 0; i < pieces.size(); ++i) c.StretchDraw(pieces[i].To, parts[i]);
    WriteLabel(c, r, pieces[0].To.Right - pieces[0].To.Left, f.BLabel[b]);
  }
}
