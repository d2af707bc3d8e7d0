/*
 * Finds the largest size at which a text, or a whole dialogue, fits its frame by measuring on the
 * canvas itself. FitSteps lists the sizes in falling order; FitText and FitDialogue set each on
 * the canvas and stop at the first that fits, while KeptFont restores the font on every way out.
 * FrameFor supplies the limits that LayOut checks for a dialogue.
 */
#include "render/TextFit.h"

#include "dialogue/Rewind.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>

namespace {

// Puts the canvas's face and size back when the measuring is done.
struct KeptFont {
  explicit KeptFont(Canvas& c) : c(c), face(c.FontName), size(c.FontSize) {}
  ~KeptFont() {
    c.FontName = face;
    c.FontSize = size;
  }
  KeptFont(const KeptFont&) = delete;
  KeptFont& operator=(const KeptFont&) = delete;
  Canvas& c;
  std::string face;
  int size;
};

int WidestWord(Canvas& c, const std::string& text) {
  int widest = 0;
  for (const std::string& paragraph : SplitLines(text)) {
    size_t i = 0;
    while (i < paragraph.size()) {
      size_t start = paragraph.find_first_not_of(' ', i);
      if (start == std::string::npos) break;
      // After the last word find returns npos, the largest size_t, which the minimum turns into
      // the paragraph's end.
      size_t end = std::min(paragraph.find(' ', start), paragraph.size());
      widest = std::max(widest, c.TextWidth(paragraph.substr(start, end - start)));
      i = end;
    }
  }
  return widest;
}

// The huge width keeps the sample on one line, and the floor of 1 matters because LineCount
// divides by the result.
int LineSkip(Canvas& c) { return std::max(1, c.TextHeight(1 << 20, "Ag")); }

// The display lines of the text word-wrapped to `width`.
int LineCount(Canvas& c, int width, const std::string& text) {
  return std::max(1, static_cast<int>(std::lround(static_cast<double>(c.TextHeight(width, text)) / LineSkip(c))));
}

// One try of a dialogue's layout at the canvas's size.
DialogueFit LayOut(Canvas& c, const DialogueFrame& fr, int designed, const std::string& line,
                   const std::vector<std::string>& answers) {
  DialogueFit fit;
  fit.Points = c.FontSize;
  const int left = DialogueLeft(fr.W), lineTop = DialogueLineTop(fr.H);
  // Below the size as designed the column's rhythm shrinks with the letters.
  const long double shrink = std::min<long double>(1, static_cast<long double>(c.FontSize) / std::max(1, designed));
  // H / 13 is a whole-number division: H 600 gives u = 46, so at full rhythm a line takes 32.2
  // pixels and a gap 13.8.
  const long double u = fr.H / 13, h = fr.H, unitLine = 0.7L * u * shrink, gap = 0.3L * u * shrink;
  const int skip = LineSkip(c);
  const long double lineHeight = std::max<long double>(unitLine, skip + 2);
  const int lineWidth = fr.TextRight - left, answerWidth = fr.AnswerRight - (left + 3);
  bool fits = WidestWord(c, line) <= lineWidth;
  const int lineBottom = line.empty() ? lineTop : lineTop + c.TextHeight(lineWidth, line);
  const long double columnTop = std::max<long double>(4 * u, lineBottom + gap);
  // The exact comparisons hold because max returns one of its operands unchanged. One long spoken
  // line, tall face or reduced size is enough to leave the classic placement.
  const bool classic = columnTop == 4 * u && lineHeight == unitLine && shrink == 1;
  long double top = columnTop;
  int before = 0;  // the extra display lines of the answers placed so far
  long double lastTextBottom = lineBottom;
  for (size_t i = 0; i < answers.size(); ++i) {
    fits = fits && WidestWord(c, answers[i]) <= answerWidth;
    const int lines = LineCount(c, answerWidth, answers[i]);
    AnswerBox box;
    if (classic) {
      box = PlaceAnswer(fr.W, fr.H, static_cast<int>(i) + 1, before, lines - 1);
    } else {
      box.Left = static_cast<double>((fr.W / 20) / static_cast<long double>(fr.W));
      box.Top = static_cast<double>(top / h);
      box.Bottom = static_cast<double>((top + lines * lineHeight) / h);
    }
    box.Right = fr.BoxRight;
    fit.Answers.push_back(box);
    // Measured from the box's own top so that it serves both branches; the text starts 3 pixels
    // inside the box and advances by the face's line height, not the box's. Without answers the
    // spoken line's bottom stands.
    lastTextBottom = box.Top * h + 3 + static_cast<long double>(lines) * skip;
    top += lines * lineHeight + gap;
    before += lines - 1;
  }
  fit.Fits = fits && lastTextBottom <= fr.Bottom + 1;
  return fit;
}

}  // namespace

std::vector<int> FitSteps(int points, int designed) {
  const int smallest = std::max(6, static_cast<int>(std::nearbyint(designed * 0.6)));
  std::vector<int> steps{points};
  // The unrounded size is carried on, so rounding errors don't build up: 20 points designed at 20
  // gives 20, 18, 16, 15, 13, 12. Small sizes can round to the same number twice, and the check
  // below drops the repeat.
  for (double size = points * 0.9; static_cast<int>(std::nearbyint(size)) >= smallest; size *= 0.9) {
    const int next = static_cast<int>(std::nearbyint(size));
    if (next < steps.back()) steps.push_back(next);
  }
  // The tenths can jump over the smallest size: from 100 they go 90, 81, 73, 66, then 59, which is
  // below 60, so 60 is added here.
  if (steps.back() > smallest) steps.push_back(smallest);
  return steps;
}

bool TextFits(Canvas& c, const TRect& r, const std::string& text) {
  const int width = r.Right - r.Left;
  return WidestWord(c, text) <= width && c.TextHeight(width, text) <= r.Bottom - r.Top;
}

TextFit FitText(Canvas& c, const std::string& face, const std::vector<int>& steps, const TRect& r,
                const std::string& text) {
  KeptFont kept(c);
  c.FontName = face;
  TextFit fit;
  for (int points : steps) {
    c.FontSize = points;
    fit.Points = points;
    if (TextFits(c, r, text)) return fit;
  }
  // Points still holds the last step tried, which is the size the caller draws the clipped text
  // in.
  fit.Fits = false;
  return fit;
}

DialogueFrame FrameFor(const DialogueScreen& s) {
  DialogueFrame frame;
  frame.W = s.W;
  frame.H = s.H;
  const long double w = s.W;
  // The portrait band is two thirds of the height wide: on 800 × 600 it starts at 400, and with
  // reflow the text then wraps at 380 and answers at 377.
  const int bandLeft = static_cast<int>(std::nearbyintl(w - (static_cast<long double>(s.H) / 75) * 50));
  frame.Bottom = s.ClientHeight;
  if (s.Reflow) {
    frame.TextRight = bandLeft - s.W / 40;
    frame.AnswerRight = frame.TextRight - 3;
    frame.BoxRight = static_cast<double>(frame.TextRight / w);
    frame.Bottom -= s.H / 30;
  } else {
    frame.TextRight = s.Portrait ? std::min(s.ClientWidth, bandLeft) : s.ClientWidth;
    frame.AnswerRight = frame.TextRight;
    frame.BoxRight = static_cast<double>((w / 1.7L) / w);
  }
  // The button can only raise the bottom limit, never lower it.
  if (s.RewindButton) frame.Bottom = std::min(frame.Bottom, RewindButtonOn(s.W, s.H, s.ClientHeight).Top - s.H / 100);
  return frame;
}

// Dividing before multiplying keeps the edges on whole fifths and eighths: W 803 gives 160 and
// 640, not 642.
TRect ActionPanel(int W, int H) { return {W / 5, H / 8, (W / 5) * 4, (H / 8) * 7}; }

TRect ActionTextArea(int W, int H, int clientHeight) {
  const TRect panel = ActionPanel(W, H);
  return {panel.Left + W / 22, panel.Top + H / 14, panel.Right - W / 22,
          std::min(panel.Bottom - H / 14, clientHeight)};
}

DialogueFit FitDialogue(Canvas& c, const std::string& face, const std::vector<int>& steps, int designed,
                        const DialogueFrame& frame, const std::string& line,
                        const std::vector<std::string>& answers) {
  KeptFont kept(c);
  c.FontName = face;
  DialogueFit fit;
  for (int points : steps) {
    c.FontSize = points;
    fit = LayOut(c, frame, designed, line, answers);
    if (fit.Fits) return fit;
  }
  // The last layout is returned even though it doesn't fit, so the caller still has a box for each
  // answer.
  return fit;
}
