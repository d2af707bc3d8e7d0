#include "render/FitOnScreen.h"

#include "app/TForm1.h"
#include "dialogue/Rewind.h"
#include "overlay/Reading.h"

#include <algorithm>
#include <cmath>

DialogueFrame DialogueFrameOf(const TForm1& f) {
  DialogueFrame frame;
  frame.W = f.W;
  frame.H = f.H;
  const long double w = f.W;
  const int bandLeft = static_cast<int>(std::nearbyintl(w - (static_cast<long double>(f.H) / 75) * 50));
  frame.Bottom = f.ClientHeight;
  if (f.Story.Reflow) {
    frame.TextRight = bandLeft - f.W / 40;
    frame.AnswerRight = frame.TextRight - 3;
    frame.BoxRight = static_cast<double>(frame.TextRight / w);
    frame.Bottom -= f.H / 30;
  } else {
    frame.TextRight = f.SpHasImg ? std::min(f.ClientWidth, bandLeft) : f.ClientWidth;
    frame.AnswerRight = frame.TextRight;
    frame.BoxRight = static_cast<double>((w / 1.7L) / w);
  }
  if (f.Story.Rewind) frame.Bottom = std::min(frame.Bottom, RewindButton(f).Top - f.H / 100);
  return frame;
}

DialogueFit FitDialogueOnScreen(TForm1& f) {
  const int designed = f.W / 70;
  return FitDialogue(f.Svc.canvas, StoryFace(f), FitSteps(ReadingPoints(f, designed), designed), designed,
                     DialogueFrameOf(f), f.LineSaid, f.Resp);
}

void LayOutAnswers(TForm1& f) {
  if (f.GameState != StateDialogue || f.Resp.empty()) return;
  const DialogueFit fit = FitDialogueOnScreen(f);
  for (size_t i = 0; i < fit.Answers.size() && i < f.BCoor.size(); ++i) {
    const AnswerBox& box = fit.Answers[i];
    f.BCoor[i][1] = box.Left;
    f.BCoor[i][2] = box.Top;
    f.BCoor[i][3] = box.Right;
    f.BCoor[i][4] = box.Bottom;
  }
}

int ActionTextPoints(TForm1& f) {
  const int designed = f.W / 60;
  Canvas& c = f.Svc.canvas;
  return FitText(c, c.FontName, FitSteps(ReadingPoints(f, designed), designed),
                 ActionTextArea(f.W, f.H, f.ClientHeight), f.LineSaid)
      .Points;
}
