#pragma once
// Fitting text into the frame it belongs to: an action's result on its panel, and a
// dialogue's spoken line with its answers. Text is measured in the face and size it
// will be drawn in. When it does not fit, the size steps down for that text, a tenth
// at a time, to three fifths of the size as designed; at the smallest step what still
// does not fit is clipped to its own rectangle, never drawn over another text.

#include "dialogue/Script.h"
#include "platform/Canvas.h"

#include <string>
#include <vector>

// The sizes to try, largest first: `points` (the size in use), then each a tenth
// smaller, down to three fifths of `designed` (the size at the normal text size).
std::vector<int> FitSteps(int points, int designed);

// Whether the text, word-wrapped from the rectangle's left edge, fits inside it in the
// canvas's face and size: no word wider than the rectangle, no line below its bottom.
bool TextFits(Canvas& c, const TRect& r, const std::string& text);

struct TextFit {
  int Points = 0;    // the size to draw in
  bool Fits = true;  // false: even the smallest step does not fit, and it is clipped
};

// The first of the steps at which the text fits the rectangle in the face, or the
// last step. The canvas's face and size are left as they were.
TextFit FitText(Canvas& c, const std::string& face, const std::vector<int>& steps, const TRect& r,
                const std::string& text);

// The action panel: the rectangle its picture is stretched over, and the part of it
// the result is written in (a margin all round, and never below the visible screen).
TRect ActionPanel(int W, int H);
TRect ActionTextArea(int W, int H, int clientHeight);

// Where a dialogue's text may go on a W × H surface.
struct DialogueFrame {
  int W = 0, H = 0;
  int TextRight = 0;    // the spoken line wraps here
  int AnswerRight = 0;  // an answer's text wraps here
  double BoxRight = 0;  // the answers' boxes end here (a fraction of W)
  int Bottom = 0;       // no line is written below this
};

// What the frame depends on: the surface, the picture area it is shown in, the story's
// reflow, whether a portrait is shown, and where the rewind button stands (when the
// story has one). Spoken lines wrap before the portrait band (at the window's edge
// without a portrait); with reflow they wrap inside the frame, a margin left of where
// the portrait band begins, with or without one.
struct DialogueScreen {
  int W = 0, H = 0, ClientWidth = 0, ClientHeight = 0;
  bool Reflow = false, Portrait = false, RewindButton = false;
};
DialogueFrame FrameFor(const DialogueScreen& s);

struct DialogueFit {
  int Points = 0;
  bool Fits = true;
  std::vector<AnswerBox> Answers;  // as fractions of the surface, one per answer
};

// The spoken line starts at (W div 20, (H div 14) × 2) and the answers' column at four
// units of H div 13, each display line of an answer 0.7 of a unit and 0.3 between
// answers. Where the line runs into the column, the column moves down below it; where
// a line of the face is taller than 0.7 of a unit, the lines are as tall as the face's.
// When the last answer (or the line, without answers) ends below the frame's bottom,
// the next step is tried; below the size as designed (`designed` points) the lines
// and gaps shrink with the letters. A block that fits at the designed rhythm is placed
// exactly as PlaceAnswer places it.
DialogueFit FitDialogue(Canvas& c, const std::string& face, const std::vector<int>& steps, int designed,
                        const DialogueFrame& frame, const std::string& line,
                        const std::vector<std::string>& answers);

// The left edge of the dialogue's text, and the top of its spoken line.
inline int DialogueLeft(int W) { return W / 20; }
inline int DialogueLineTop(int H) { return (H / 14) * 2; }
