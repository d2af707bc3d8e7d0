/*
 * Fits the dialogue block and the action result to their frames by measuring on the game's canvas.
 * LayOutAnswers stores the answer boxes in BCoor, and drawing repeats the same fit for the text
 * size, so boxes and text agree.
 */
#include "render/FitOnScreen.h"

#include "form/TForm1.h"
#include "overlay/Reading.h"

#include <algorithm>
#include <cmath>

DialogueFrame DialogueFrameOf(const TForm1& f) {
  return FrameFor({f.W, f.H, f.ClientWidth, f.ClientHeight, f.Story.Reflow, f.SpHasImg, f.Story.Rewind});
}

DialogueFit FitDialogueOnScreen(TForm1& f) {
  const int designed = f.W / 70;
  return FitDialogue(f.Svc.canvas, StoryFace(f), FitSteps(ReadingPoints(f, designed), designed), designed,
                     DialogueFrameOf(f), f.LineSaid, f.Resp);
}

void TForm1::LayOutAnswers() {
  if (GameState != StateDialogue || Resp.empty()) return;
  const DialogueFit fit = FitDialogueOnScreen(*this);
  for (size_t i = 0; i < fit.Answers.size() && i < BCoor.size(); ++i) {
    const AnswerBox& box = fit.Answers[i];
    // Edges are fractions of the surface, which drawing multiplies by W or H; element 0 is left
    // alone.
    BCoor[i][1] = box.Left;
    BCoor[i][2] = box.Top;
    BCoor[i][3] = box.Right;
    BCoor[i][4] = box.Bottom;
  }
}

// Measures in the face already set on the canvas, so the caller sets FontName first.
int ActionTextPoints(TForm1& f) {
  const int designed = f.W / 60;
  Canvas& c = f.Svc.canvas;
  return FitText(c, c.FontName, FitSteps(ReadingPoints(f, designed), designed),
                 ActionTextArea(f.W, f.H, f.ClientHeight), f.LineSaid)
      .Points;
}
