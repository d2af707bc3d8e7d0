/*
 * Paints the town screen's extras over its picture: the clock plaque, the journal button, the
 * notice of the day's changes and the words the town is saying. The clock picture switches on both
 * plaque and notice: PaintClockPlaque looks for it and DayNoticeShown then tests ClockImg, so the
 * plaque has to be painted first. DayNoticeShown decides for painting, for clicks and for the
 * voice alike, and DayNoticePanel gives painting and clicks the same rectangle.
 */
#include "overlay/TownPanels.h"

#include "form/TForm1.h"
#include "overlay/CanvasSettings.h"
#include "form/OptInPicture.h"
#include "overlay/Reading.h"

#include <algorithm>

namespace {

constexpr TColor kNoticeColour{0xF3, 0xEA, 0xD3};
constexpr TColor kNoticeBorder{0x5B, 0x3A, 0x1F};

int NoticePoints(const TForm1& f) { return std::max(10, f.W / 110); }
// Points become pixels at 96 to the inch, then a fifth is added for spacing, each division
// rounding down: 11 points give 14 pixels and a line of 16.
int NoticeLine(const TForm1& f) { return NoticePoints(f) * 96 / 72 * 6 / 5; }

TRect DayNoticePanel(const TForm1& f) {
  const int line = NoticeLine(f), pad = line / 2;
  const int w = std::min(f.W - 20, std::max(360, f.W / 3));
  // One line more than the notice has, for the heading: three entries at a line of 16 make 16 × 4
  // + 2 × 8 = 80.
  const int h = line * static_cast<int>(f.DayNotice.size() + 1) + 2 * pad;
  return {(f.W - w) / 2, f.H / 6, (f.W + w) / 2, f.H / 6 + h};
}

bool Overlaps(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

}  // namespace

TRect PlaquePlace(const TForm1& f, int width, int height) {
  const int w = std::max(width / 8, 120), h = w / 2, m = width / 100;
  const TRect places[] = {{width - w - m, m, width - m, m + h},
                          {(width - w) / 2, m, (width + w) / 2, m + h},
                          {m, height - h - m, m + w, height - m}};
  for (const TRect& place : places) {
    // Elements 1 to 4 of a button are its left, top, right and bottom as fractions of the surface,
    // so they are scaled to pixels before comparing.
    bool clear = std::none_of(f.BCoor.begin(), f.BCoor.end(), [&](const CA& r) {
      TRect button{static_cast<int>(r[1] * width), static_cast<int>(r[2] * height),
                   static_cast<int>(r[3] * width), static_cast<int>(r[4] * height)};
      return Overlaps(place, button);
    });
    if (clear) return place;
  }
  // With a button in every place the plaque goes top right all the same, so callers get a usable
  // rectangle in any case.
  return places[0];
}

void PaintJournalButton(TForm1& f) {
  if (!f.Story.Journal) return;
  Canvas& c = f.Svc.canvas;
  CanvasSettings kept(c);
  for (size_t i = 0; i < f.BTarg.size() && i < f.BCoor.size(); ++i) {
    if (f.BTarg[i] != "Journal") continue;
    const CA& r = f.BCoor[i];
    const TRect plate{static_cast<int>(r[1] * f.W), static_cast<int>(r[2] * f.H), static_cast<int>(r[3] * f.W),
                      static_cast<int>(r[4] * f.H)};
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kNoticeColour;
    c.PenColor = kNoticeBorder;
    c.PenWidth = 2;
    c.Rectangle(plate.Left, plate.Top, plate.Right, plate.Bottom);
    c.FontName = "DejaVu Sans";
    c.FontSize = std::max(7, (plate.Bottom - plate.Top) * 72 / 96 / 2);
    const std::string label = "Journal (J)";
    // The huge width keeps the label from wrapping, so TextHeight measures a single line.
    c.TextOut(plate.Left + (plate.Right - plate.Left - c.TextWidth(label)) / 2,
              plate.Top + (plate.Bottom - plate.Top - c.TextHeight(1 << 20, label)) / 2, label);
  }
}

void PaintClockPlaque(TForm1& f) {
  if (!LookForOptInPicture(f, "images/Clock.png", f.ClockImg, f.ClockLooked)) return;
  Canvas& c = f.Svc.canvas;
  TRect r = PlaquePlace(f, f.W, f.H);
  const int h = r.Bottom - r.Top;
  c.StretchDraw(r, f.ClockImg);
  c.FontName = kPlainFace;  // the day and the hour in digits that cannot be mistaken
  c.FontSize = std::max(8, h * 72 / 96 / 4);
  c.TextOut(r.Left + h / 4, r.Top + h / 8, DayText(f.DaysPassed));
  c.TextOut(r.Left + h / 4, r.Top + h / 2, HourText(f.GameTime));
}

bool DayNoticeShown(const TForm1& f) {
  // Content opts in to both panels with the plaque's picture (looked for by the
  // plaque, painted first): without it the town looks as it always did.
  if (f.ClockImg.Empty() || f.DayNotice.empty()) return false;
  // With the journal the notice lasts a number of milliseconds, and a start of 0 means it was put
  // away; otherwise it lasts until a time of the game clock.
  if (f.Story.Journal) return f.DayNoticeShownAt != 0 && NowMs() - f.DayNoticeShownAt < kDayNoticeLingerMs;
  return f.GameTime < f.DayNoticeUntil;
}

bool DismissDayNotice(TForm1& f, int32_t x, int32_t y) {
  if (!f.Story.Journal || !DayNoticeShown(f)) return false;
  // A click beside the notice puts it away too, but returns false, so the caller can still let it
  // act on the town.
  f.DayNoticeShownAt = 0;
  f.Redraw();
  const TRect r = DayNoticePanel(f);
  return r.Left <= x && x < r.Right && r.Top <= y && y < r.Bottom;
}

void PaintDayNotice(TForm1& f) {
  if (!DayNoticeShown(f)) return;
  Canvas& c = f.Svc.canvas;
  const TRect panel = DayNoticePanel(f);
  const int line = NoticeLine(f), pad = line / 2;
  c.FontName = "DejaVu Sans";
  c.FontSize = NoticePoints(f);
  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = kNoticeColour;
  c.PenColor = kNoticeBorder;
  c.PenWidth = 3;
  c.Rectangle(panel.Left, panel.Top, panel.Right, panel.Bottom);
  c.TextOut(panel.Left + pad, panel.Top + pad, "The end of day " + std::to_string(f.DayNoticeDay));
  for (size_t i = 0; i < f.DayNotice.size(); ++i)
    c.TextOut(panel.Left + pad, panel.Top + pad + line * static_cast<int>(i + 1), f.DayNotice[i]);
}

void PaintTownVoice(TForm1& f) {
  if (!f.Voice.Showing(f.GameTime)) return;
  if (DayNoticeShown(f)) return;  // one at a time: the day's notice first, however long it stays
  Canvas& c = f.Svc.canvas;
  c.FontName = kStoryFace;
  c.FontSize = std::max(10, f.W / 80);
  const int line = c.FontSize * 96 / 72 * 6 / 5, pad = line / 2;
  const int w = std::min(f.W - 20, c.TextWidth(f.Voice.Text) + 2 * pad);
  TRect band{(f.W - w) / 2, f.H / 4, (f.W + w) / 2, f.H / 4 + line + 2 * pad};
  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = kNoticeColour;
  c.PenColor = kNoticeBorder;
  c.PenWidth = 2;
  c.Rectangle(band.Left, band.Top, band.Right, band.Bottom);
  c.TextOut(band.Left + pad, band.Top + pad, f.Voice.Text);
}
