/*
 * Builds the open page's rows from the run's journal or the town ledger, wraps them to the sheet
 * and shows a window of them counted from the end. Keys and wheel go through Scroll or TurnPage,
 * and scrolling and painting run the same LayOut, so the limit matches what is drawn. Shown, Page
 * and Scroll in f.Journal hold the state; Scroll is the number of wrapped rows hidden below, 0
 * being the newest end. LayOut changes the canvas's font, so its callers keep the settings first.
 */
#include "overlay/JournalPanel.h"

#include "form/TForm1.h"
#include "overlay/CanvasSettings.h"
#include "form/OptInPicture.h"
#include "overlay/Reading.h"
#include "overlay/TownPanels.h"
#include "platform/Keys.h"
#include "platform/TextLayout.h"
#include "town/Ledger.h"

#include <algorithm>

namespace {

const char* const kHeadingFace = "DejaVu Sans";
constexpr TColor kSheetColour{0xF3, 0xEA, 0xD3};
constexpr TColor kSheetBorder{0x5B, 0x3A, 0x1F};
constexpr size_t kSceneLineCut = 140;  // a scene is named by its first line, cut here

// Text of up to 140 bytes stays whole. Longer text is cut at the last space at or before index
// 140, so a space at 133 keeps 133 bytes; with no space there from 70 on, it is cut at 140 even
// inside a word.
std::string Quoted(const std::string& text) {
  if (text.size() <= kSceneLineCut) return "\"" + text + "\"";
  size_t cut = text.rfind(' ', kSceneLineCut);
  if (cut == std::string::npos || cut < kSceneLineCut / 2) cut = kSceneLineCut;
  return "\"" + text.substr(0, cut) + " ...\"";
}

std::string When(const JournalEntry& e) { return DayText(e.Day) + ", " + HourText(e.Minute); }

void JournalRows(const TForm1& f, std::vector<JournalRow>& rows) {
  // Points into Entries, which is not changed here; with several endings the last one wins.
  const JournalEntry* ending = nullptr;
  for (const JournalEntry& e : f.Journal.Entries) {
    switch (e.What) {
      case JournalEntry::DayEnd:
        rows.push_back({"The end of day " + std::to_string(e.Day), true});
        for (const std::string& line : e.Lines) rows.push_back({line, false, true});
        break;
      case JournalEntry::Scene:
        rows.push_back({When(e), true});
        rows.push_back({(e.Speaker.empty() ? "" : e.Speaker + ": ") + Quoted(e.Text)});
        break;
      case JournalEntry::Answer:
        rows.push_back({"You answered: " + Quoted(e.Text), false, true});
        break;
      case JournalEntry::Ending:
        ending = &e;
        break;
    }
  }
  // The last page names the ending the town came to, after whatever was said in it.
  if (ending) rows.push_back({"The ending reached: " + ending->Text, true});
  if (rows.empty()) rows.push_back({kJournalEmpty});
}

void LedgerRows(const TForm1& f, std::vector<JournalRow>& rows) {
  rows.push_back({"The town on " + DayText(f.DaysPassed) + ", " + HourText(f.GameTime), true});
  for (const LedgerRow& r : TownLedger(f.Attrib, f.Journal.Yesterday, f.DaysPassed <= 1))
    rows.push_back({r.Name + ": " + r.Value + " (" + r.Change + "), " + r.Words});
}

int Pages(const TForm1& f) { return f.Story.Ledger ? 2 : 1; }

// The panel's geometry and the rows wrapped to it.
struct Layout {
  TRect Panel, Text;
  int BodyPoints = 0, HeadPoints = 0, Row = 0, Indent = 0;
  std::vector<JournalRow> Lines;  // wrapped, one a screen row
  int Visible = 0;                // rows that fit
};

int RowHeight(Canvas& c) { return std::max(c.TextHeight(1 << 20, "Ag"), c.FontSize * 96 / 72); }

void UseFace(Canvas& c, const TForm1& f, const Layout& l, const JournalRow& row) {
  c.FontName = row.Heading ? kHeadingFace : (f.Journal.Page == 1 ? kPlainFace : StoryFace(f));
  c.FontSize = row.Heading ? l.HeadPoints : l.BodyPoints;
}

Layout LayOut(Canvas& c, const TForm1& f) {
  Layout l;
  l.Panel = {f.W / 10, f.ClientHeight / 14, f.W - f.W / 10, f.ClientHeight - f.ClientHeight / 14};
  const int padX = (l.Panel.Right - l.Panel.Left) / 12, padY = (l.Panel.Bottom - l.Panel.Top) / 6;
  l.Text = {l.Panel.Left + padX, l.Panel.Top + padY, l.Panel.Right - padX, l.Panel.Bottom - padY};
  l.BodyPoints = ReadingPoints(f, std::max(9, f.W / 90));
  l.HeadPoints = ReadingPoints(f, std::max(8, f.W / 130));
  l.Indent = f.W / 60;
  c.FontName = StoryFace(f);
  c.FontSize = l.BodyPoints;
  // One row height, taken from the story face at body size, serves headings and the ledger's plain
  // face too, so a row's position is its index times Row.
  l.Row = RowHeight(c);
  l.Visible = std::max(1, (l.Text.Bottom - l.Text.Top) / l.Row);
  for (const JournalRow& row : JournalPageRows(f, f.Journal.Page)) {
    UseFace(c, f, l, row);
    const int width = l.Text.Right - l.Text.Left - (row.Indented ? l.Indent : 0);
    // Each wrapped piece keeps its row's heading and indent flags, so painting picks the same face
    // and shift the width was measured with.
    for (std::string& text : WrapLines(row.Text, width, [&](const std::string& s) { return c.TextWidth(s); }))
      l.Lines.push_back({std::move(text), row.Heading, row.Indented});
  }
  return l;
}

// Zero when all rows fit; 50 rows with 20 visible give 30.
int MaxScroll(const Layout& l) { return std::max(0, static_cast<int>(l.Lines.size()) - l.Visible); }

// Positive goes toward the older rows. The text is laid out anew to find the limit, and a step
// that moves nothing causes no redraw.
void Scroll(TForm1& f, int rows) {
  CanvasSettings kept(f.Svc.canvas);
  const int most = MaxScroll(LayOut(f.Svc.canvas, f));
  const int scroll = std::clamp(f.Journal.Scroll + rows, 0, most);
  if (scroll == f.Journal.Scroll) return;
  f.Journal.Scroll = scroll;
  f.Redraw();
}

void TurnPage(TForm1& f) {
  // With one page this stays at 0, so Tab merely returns to the newest rows.
  f.Journal.Page = (f.Journal.Page + 1) % Pages(f);
  f.Journal.Scroll = 0;
  f.Redraw();
}

}  // namespace

std::vector<JournalRow> JournalPageRows(const TForm1& f, int page) {
  std::vector<JournalRow> rows;
  if (page == 1)
    LedgerRows(f, rows);
  else
    JournalRows(f, rows);
  return rows;
}

bool JournalAvailable(const TForm1& f) {
  if (!f.Story.Journal || f.KeptPlay.empty()) return false;
  return f.GameState == StateTown || (f.GameState == StateMenu && f.CurrentMenu == f.PauseMenu);
}

bool OpenJournal(TForm1& f) {
  if (!JournalAvailable(f)) return false;
  f.Journal.Shown = true;
  f.Journal.Page = 0;
  f.Journal.Scroll = 0;
  f.Redraw();
  return true;
}

void CloseJournal(TForm1& f) {
  f.Journal.Shown = false;
  f.BAct = f.ButtonUnder(f.PointerX, f.PointerY);  // the pointer may have moved meanwhile
  f.Redraw();
}

void JournalKey(TForm1& f, int key) {
  const int page = 8;
  switch (key) {
    case KeyUp: Scroll(f, 1); break;
    case KeyDown: Scroll(f, -1); break;
    case KeyPageUp: Scroll(f, page); break;
    case KeyPageDown: Scroll(f, -page); break;
    case KeyHome: Scroll(f, static_cast<int>(kJournalLimit) * 4); break;
    case KeyEnd: Scroll(f, -static_cast<int>(kJournalLimit) * 4); break;
    // Left and Right both go forward, which with two pages is the same as going back.
    case KeyTab:
    case KeyLeft:
    case KeyRight:
      TurnPage(f);
      break;
    case KeyEscape:
    case KeyReturn:
    case KeySpace:
    case 'j':
      CloseJournal(f);
      break;
    default:
      break;
  }
}

void JournalWheel(TForm1& f, int delta) { Scroll(f, delta); }

void PaintJournalPanel(TForm1& f) {
  if (!f.Journal.Shown) return;
  Canvas& c = f.Svc.canvas;
  CanvasSettings kept(c);
  const Layout l = LayOut(c, f);
  // The picture and its looked-for flag are the history panel's fields, so both panels share one
  // image; without it a plain bordered sheet is drawn.
  if (LookForOptInPicture(f, "images/History.png", f.History.Img, f.History.Looked)) {
    c.StretchDraw(l.Panel, f.History.Img);
  } else {
    c.BrushStyle = TBrushStyle::Solid;
    c.BrushColor = kSheetColour;
    c.PenColor = kSheetBorder;
    c.PenWidth = 3;
    c.Rectangle(l.Panel.Left, l.Panel.Top, l.Panel.Right, l.Panel.Bottom);
  }
  c.TextStyle = TTextStyle{};
  c.FontName = StoryFace(f);
  c.FontSize = l.BodyPoints * 4 / 3;
  c.TextOut(l.Text.Left, l.Text.Top - RowHeight(c) - l.Row / 4, f.Journal.Page == 1 ? kLedgerCaption : kJournalCaption);

  const int total = static_cast<int>(l.Lines.size());
  // Clamped again because a new text or window size can leave fewer rows than when Scroll was set;
  // the stored value stays as it is.
  const int scroll = std::clamp(f.Journal.Scroll, 0, MaxScroll(l));
  // With 50 rows, 20 visible and scroll 10, last is 40 and first 20, so rows 20 to 39 are drawn.
  // When all rows fit, first is 0 and they start at the top of the sheet.
  const int last = total - scroll, first = std::max(0, last - l.Visible);
  for (int i = first; i < last; ++i) {
    const JournalRow& row = l.Lines[static_cast<size_t>(i)];
    UseFace(c, f, l, row);
    c.TextOut(l.Text.Left + (row.Indented ? l.Indent : 0), l.Text.Top + (i - first) * l.Row, row.Text);
  }

  c.FontName = kHeadingFace;
  c.FontSize = l.HeadPoints;
  std::string hint = kJournalHint;
  // Names the page Tab would turn to, not the one shown.
  if (Pages(f) > 1) hint = std::string("Tab: ") + (f.Journal.Page == 1 ? "journal" : "ledger") + "     " + hint;
  if (first > 0) hint = "Older above     " + hint;
  if (scroll > 0) hint += "     Newer below";
  c.TextOut(l.Text.Left, l.Text.Bottom + (l.Panel.Bottom - l.Text.Bottom - l.Row) / 2, hint);
}
