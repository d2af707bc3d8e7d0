/*
 * Draws the list of stories as rows of plates with pictures and fitted texts, and can report which
 * of those texts would be clipped. Painting and reporting both walk ForEachText and size each text
 * through FitOne, so the report judges the same words, frames and sizes that are drawn. The screen
 * state is only read; the layout is worked out afresh from W and H on each call.
 */
#include "render/StoriesPainter.h"

#include "overlay/CanvasSettings.h"
#include "overlay/Reading.h"
#include "platform/Picture.h"
#include "render/TextFit.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr TColor kPlateFill{0xF3, 0xEA, 0xD3};
constexpr TColor kPlateEdge{0x5B, 0x3A, 0x1F};
constexpr TColor kNoPicture{0xC9, 0xB8, 0x94};

// One text of the screen and the frame it must fit: its size as designed is a share
// of the frame's height (a line of the face is about 1.2 of its size in pixels).
struct Text {
  const char* Frame;
  TRect R;
  std::string Words;
  const char* Face;
  double LinesDesigned = 1;  // how many lines the frame was designed to hold
};

int DesignedPoints(const Text& t) {
  // A frame 60 pixels high designed for one line gives 60 / 1.25 = 48 pixels, which is 36 points
  // at 96 dots per inch; designed for 2.5 lines it gives 14.
  const double pixels = (t.R.Bottom - t.R.Top) / t.LinesDesigned / 1.25;
  return std::max(6, static_cast<int>(std::lround(pixels * 72 / 96)));
}

// Every text of the screen, in the order it is painted.
void ForEachText(const StoriesScreen& s, int W, int H, const std::function<void(const Text&)>& visit) {
  const StoriesLayout l = LayOutStories(W, H);
  std::string heading = "Stories";
  visit({"heading", l.Heading, heading, kStoryFace});
  const int count = static_cast<int>(s.Entries.size());
  if (count > kStoryRowsShown) {
    // FirstShown counts from 0 and the label from 1: with four rows, FirstShown 2 and ten entries
    // it reads 3 to 6 of 10. The minimum keeps the label from running past the last entry.
    const int last = std::min(count, s.FirstShown + kStoryRowsShown);
    const TRect r{l.Heading.Left + (l.Heading.Right - l.Heading.Left) * 2 / 3, l.Heading.Top + (l.Heading.Bottom - l.Heading.Top) / 3,
                  l.Heading.Right, l.Heading.Bottom};
    visit({"scroll", r, std::to_string(s.FirstShown + 1) + "\u2013" + std::to_string(last) + " of " + std::to_string(count),
           kPlainFace});
  }
  // Stops at the end of the list as well as at the last row. FirstShown indexes the entries
  // directly, so it must not be negative.
  for (int i = 0; i < kStoryRowsShown && s.FirstShown + i < count; ++i) {
    const LibraryEntry& e = s.Entries[static_cast<size_t>(s.FirstShown + i)];
    const StoryRowParts p = RowParts(l.Rows[static_cast<size_t>(i)]);
    visit({"title", p.Title, e.Title, kPlainFace});
    if (!e.Author.empty()) visit({"author", p.Author, "by " + e.Author, kPlainFace});
    // The problem and the endings share one frame, so only one of them is shown, the problem
    // first; a story with neither leaves the frame empty.
    if (!e.Problem.empty()) visit({"endings", p.Endings, "Cannot be played: choose it to see why", kPlainFace});
    else if (e.Endings.Of > 0) visit({"endings", p.Endings, EndingsSeenText(e.Endings), kPlainFace});
  }
  const int pad = (l.AddButton.Bottom - l.AddButton.Top) / 5;
  visit({"add", {l.AddButton.Left + 2 * pad, l.AddButton.Top + pad, l.AddButton.Right - pad, l.AddButton.Bottom - pad},
         "Add a story\u2026", kPlainFace});
  if (!s.Message.empty()) visit({"message", l.MessageLine, s.Message, kPlainFace, 2.5});
}

TextFit FitOne(Canvas& c, const Text& t, int textStep) {
  const int designed = DesignedPoints(t);
  // The player's scale moves only the starting size. The designed size goes to FitSteps unscaled,
  // because the smallest step is derived from it.
  const int points = std::max(6, static_cast<int>(std::nearbyint(designed * TextStepScale(textStep))));
  return FitText(c, t.Face, FitSteps(points, designed), t.R, t.Words);
}

void Plate(Canvas& c, const TRect& r, const Picture* plate) {
  if (plate && !plate->Empty()) {
    c.StretchDraw(r, *plate);
    return;
  }
  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = kPlateFill;
  c.PenColor = kPlateEdge;
  c.PenWidth = 2;
  c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

void Highlight(Canvas& c, const TRect& r) {
  // A clear brush leaves the plate and its texts visible inside the outline, so this can be drawn
  // after them.
  c.BrushStyle = TBrushStyle::Clear;
  c.PenWidth = 3;
  c.PenColor = clBlack;
  c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

}  // namespace

void PaintStories(Canvas& c, const StoriesScreen& s, int W, int H, const StoriesLook& look) {
  CanvasSettings kept(c);
  c.BrushStyle = TBrushStyle::Solid;
  c.BrushColor = kStoriesPage;
  c.FillRect({0, 0, W, H});
  const StoriesLayout l = LayOutStories(W, H);
  const int count = static_cast<int>(s.Entries.size());
  for (int i = 0; i < kStoryRowsShown && s.FirstShown + i < count; ++i) {
    const TRect& row = l.Rows[static_cast<size_t>(i)];
    Plate(c, row, look.Plate);
    const LibraryEntry& e = s.Entries[static_cast<size_t>(s.FirstShown + i)];
    const TRect picture = RowParts(row).Picture;
    if (e.MenuPicture.Empty()) {
      c.BrushStyle = TBrushStyle::Solid;
      c.BrushColor = kNoPicture;
      c.FillRect(picture);
    } else {
      c.StretchDraw(picture, e.MenuPicture);
    }
  }
  Plate(c, l.AddButton, look.Plate);
  c.TextStyle = TTextStyle{};
  c.FontColor = clBlack;
  ForEachText(s, W, H, [&](const Text& t) {
    const TextFit fit = FitOne(c, t, look.TextStep);
    // FitText puts the canvas's face and size back after measuring, so the chosen ones have to be
    // set here before drawing.
    c.FontName = t.Face;
    c.FontSize = fit.Points;
    c.TextRect(t.R, t.R.Left, t.R.Top, t.Words);
  });
  if (s.Selected >= 0 && s.Selected == s.AddItem()) Highlight(c, l.AddButton);
  // Turns the entry's index into a row: Selected 5 with FirstShown 3 is row 2. A selection
  // scrolled out of view gives a row outside the range and no outline.
  const int row = s.Selected - s.FirstShown;
  if (s.Selected >= 0 && s.Selected < count && row >= 0 && row < kStoryRowsShown)
    Highlight(c, l.Rows[static_cast<size_t>(row)]);
}

std::vector<std::string> StoriesTextsClipped(Canvas& c, const StoriesScreen& s, int W, int H, const StoriesLook& look) {
  std::vector<std::string> clipped;
  ForEachText(s, W, H, [&](const Text& t) {
    if (!FitOne(c, t, look.TextStep).Fits) clipped.push_back(std::string(t.Frame) + ": " + t.Words);
  });
  return clipped;
}
