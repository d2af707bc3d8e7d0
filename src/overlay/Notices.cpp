#include "overlay/Notices.h"

#include "form/TForm1.h"
#include "dialogue/Rewind.h"

#include <algorithm>

namespace {

const char* const kNoticeFace = "DejaVu Sans";
constexpr TColor kNoticeColour{0xF3, 0xEA, 0xD3};
constexpr TColor kNoticeBorder{0x5B, 0x3A, 0x1F};

// One line of plain text on a small parchment panel, centred on x at y; its panel
// starts no further left than `leftmost`.
void PaintLine(TForm1& f, int centreX, int top, const std::string& text, int leftmost = 0) {
  Canvas& c = f.Svc.canvas;
  c.FontName = kNoticeFace;
  c.FontSize = std::max(10, f.W / 110);
  const int pad = c.FontSize * 96 / 72 / 2;
  const int width = c.TextWidth(text) + 2 * pad;
  const int height = c.FontSize * 96 / 72 * 6 / 5 + 2 * pad;
  const int left = std::max(leftmost, centreX - width / 2);
  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = kNoticeColour;
  c.PenColor = kNoticeBorder;
  c.PenWidth = 2;
  c.Rectangle(left, top, left + width, top + height);
  c.TextOut(left + pad, top + pad, text);
}

}  // namespace

void PaintAnswerHint(TForm1& f) {
  if (!f.AnswerHintShown || f.Resp.empty() || f.HistoryOpen()) return;
  // Under the answers' column, on the left where the answers are read, and clear of
  // the "Take back" button in the corner below.
  const TRect corner = RewindButton(f);
  PaintLine(f, f.W / 4, f.H - f.H / 8, kAnswerHintText, corner.Right + f.W / 60);
}

void PaintToast(TForm1& f) {
  if (f.Toast.empty() || ToastExpired(f)) return;
  PaintLine(f, f.W / 2, f.H / 12, f.Toast);
}
