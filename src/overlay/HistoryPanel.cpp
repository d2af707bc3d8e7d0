/*
 * Turns the said lines into positioned rows by filling the panel from its bottom edge upwards,
 * then draws them. Layout, scroll limit and painting share the same metrics, so the row heights
 * that decide what fits are the ones painted. Scroll counts whole said lines hidden at the newest
 * end, and ScrollHistory keeps it within the limit HistoryMaxScroll works out. The helpers change
 * the canvas's font as they measure, so the functions that call them from outside the namespace
 * hold a CanvasSettings first.
 */
#include "overlay/HistoryPanel.h"

#include "form/TForm1.h"
#include "overlay/CanvasSettings.h"
#include "platform/TextLayout.h"

#include <algorithm>

namespace {

const char* const kStoryFace = "Blackadder ITC";
const char* const kNameFace = "DejaVu Sans";

// The panel's geometry and the heights of its rows, measured in its two faces.
struct Metrics {
  TRect Panel, Text;
  int LinePoints = 0, NamePoints = 0;
  int LineRow = 0, NameRow = 0, LineGap = 0, SceneGap = 0, Indent = 0;
};

// Needs the font set beforehand. Points become pixels at 96 to the inch, so 24 points give a row
// of at least 32 pixels.
int RowHeight(Canvas& c) { return std::max(c.TextHeight(1 << 20, "Ag"), c.FontSize * 96 / 72); }

// Leaves the canvas in the name face. At 1920 × 1080 the panel spans 192 to 1728 across and the
// text 320 to 1600, in 24 point lines with 16 point names.
Metrics Measure(Canvas& c, int width, int height) {
  Metrics m;
  m.Panel = {width / 10, height / 14, width - width / 10, height - height / 14};
  const int padX = (m.Panel.Right - m.Panel.Left) / 12, padY = (m.Panel.Bottom - m.Panel.Top) / 6;
  m.LinePoints = std::max(9, width / 80);
  m.NamePoints = std::max(8, width / 120);
  c.FontName = kStoryFace;
  c.FontSize = m.LinePoints;
  m.LineRow = RowHeight(c);
  c.FontName = kNameFace;
  c.FontSize = m.NamePoints;
  m.NameRow = RowHeight(c);
  m.LineGap = m.LineRow / 4;
  m.SceneGap = m.LineRow;
  m.Indent = width / 60;
  m.Text = {m.Panel.Left + padX, m.Panel.Top + padY, m.Panel.Right - padX, m.Panel.Bottom - padY};
  return m;
}

// The rows of one said line: the speaker's name (for narration none; for the player's
// own answer kOwnAnswerName), then the line wrapped to the panel.
std::vector<HistoryRow> EntryRows(Canvas& c, const Metrics& m, const SaidLine& said) {
  std::vector<HistoryRow> rows;
  const std::string name = said.Own ? kOwnAnswerName : said.Speaker;
  if (!name.empty()) rows.push_back({name, true});
  c.FontName = kStoryFace;
  c.FontSize = m.LinePoints;
  const int width = m.Text.Right - m.Text.Left;
  const bool indented = !name.empty();
  // The wrap width loses the indent that painting adds, or indented rows would run past the right
  // edge.
  for (std::string& text : WrapLines(said.Text, width - (indented ? m.Indent : 0),
                                     [&](const std::string& s) { return c.TextWidth(s); }))
    rows.push_back({std::move(text), false, indented});
  return rows;
}

int Height(const Metrics& m, const HistoryRow& row) { return row.IsSpeaker ? m.NameRow : m.LineRow; }

// The space above a said line: a little between lines, a whole row where a new
// dialogue begins.
int GapAbove(const Metrics& m, const DialogueHistory& h, size_t i) {
  if (i == 0) return 0;
  return h.Lines[i - 1].Scene != h.Lines[i].Scene ? m.SceneGap : m.LineGap;
}

int EntryHeight(Canvas& c, const Metrics& m, const DialogueHistory& h, size_t i) {
  int height = GapAbove(m, h, i);
  for (const HistoryRow& row : EntryRows(c, m, h.Lines[i])) height += Height(m, row);
  return height;
}

}  // namespace

HistoryView LayOutHistory(Canvas& c, const DialogueHistory& h, int width, int height) {
  CanvasSettings kept(c);
  const Metrics m = Measure(c, width, height);
  HistoryView view;
  view.Panel = m.Panel;
  view.Text = m.Text;
  if (h.Lines.empty()) return view;
  // An out of range Scroll is held so that one line stays in view: with 5 lines and Scroll 9,
  // scroll becomes 4 and newest 0.
  const size_t scroll = std::min<size_t>(h.Scroll > 0 ? h.Scroll : 0, h.Lines.size() - 1);
  const size_t newest = h.Lines.size() - 1 - scroll;
  view.MoreBelow = newest + 1 < h.Lines.size();
  // From the newest line shown upwards, until the panel is full; a line that does not
  // fit whole shows its last rows.
  int bottom = m.Text.Bottom;
  for (size_t i = newest + 1; i-- > 0;) {
    std::vector<HistoryRow> rows = EntryRows(c, m, h.Lines[i]);
    ++view.Entries;
    for (size_t r = rows.size(); r-- > 0;) {
      // Rows are tried last first, so an entry cut by the top edge loses its speaker's name and
      // opening words and keeps its end.
      if (bottom - Height(m, rows[r]) < m.Text.Top) {
        view.MoreAbove = true;
        return view;
      }
      bottom -= Height(m, rows[r]);
      rows[r].Top = bottom;
      view.Rows.insert(view.Rows.begin(), std::move(rows[r]));
    }
    bottom -= GapAbove(m, h, i);
  }
  return view;
}

// Counting from the oldest line gives the same gaps as LayOutHistory, since the first line has
// none above it. With 10 lines of which the oldest 4 fit, the result is 6, and Scroll 6 makes
// index 3 the newest shown.
int HistoryMaxScroll(Canvas& c, const DialogueHistory& h, int width, int height) {
  if (h.Lines.empty()) return 0;
  CanvasSettings kept(c);
  const Metrics m = Measure(c, width, height);
  // How many of the oldest lines fit whole from the top.
  int room = m.Text.Bottom - m.Text.Top;
  size_t fit = 0;
  while (fit < h.Lines.size()) {
    room -= EntryHeight(c, m, h, fit);
    if (room < 0) break;
    ++fit;
  }
  // An oldest line taller than the panel still counts as one, so the limit stays below the number
  // of lines.
  return static_cast<int>(h.Lines.size() - std::max<size_t>(fit, 1));
}

void ScrollHistory(TForm1& f, int lines) {
  int most = HistoryMaxScroll(f.Svc.canvas, f.History, f.W, f.H);
  int scroll = std::clamp(f.History.Scroll + lines, 0, std::max(most, 0));
  if (scroll == f.History.Scroll) return;
  f.History.Scroll = scroll;
  f.Redraw();
}

void PaintHistoryPanel(TForm1& f) {
  if (!f.HistoryOpen() || f.History.Img.Empty()) return;
  Canvas& c = f.Svc.canvas;
  CanvasSettings kept(c);
  const HistoryView view = LayOutHistory(c, f.History, f.W, f.H);
  // The view carries no font sizes or gaps, so they are measured again; each text below then sets
  // its own font.
  const Metrics m = Measure(c, f.W, f.H);
  c.StretchDraw(view.Panel, f.History.Img);
  c.TextStyle = TTextStyle{};

  c.FontName = kStoryFace;
  c.FontSize = m.LinePoints * 4 / 3;
  const int captionTop = view.Text.Top - RowHeight(c) - m.LineGap;  // inside the sheet's ruled border
  c.TextOut(view.Text.Left, captionTop, kHistoryCaption);

  for (const HistoryRow& row : view.Rows) {
    c.FontName = row.IsSpeaker ? kNameFace : kStoryFace;
    c.FontSize = row.IsSpeaker ? m.NamePoints : m.LinePoints;
    c.TextOut(view.Text.Left + (row.Indented ? m.Indent : 0), row.Top, row.Text);
  }

  c.FontName = kNameFace;
  c.FontSize = m.NamePoints;
  std::string hint = kHistoryHint;
  if (view.MoreAbove) hint = "Older lines above     " + hint;
  if (view.MoreBelow) hint += "     Newer lines below";
  c.TextOut(view.Text.Left, view.Text.Bottom + (view.Panel.Bottom - view.Text.Bottom - m.NameRow) / 2, hint);
}
