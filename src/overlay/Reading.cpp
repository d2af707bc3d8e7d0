/*
 * Turns the form's TextStep and PlainFace into the faces and point sizes that painters ask for,
 * and changes the two at the player's request. A change is remembered first, then the answers are
 * laid out anew before the redraw, so that frame has them in the new letters.
 */
#include "overlay/Reading.h"

#include "form/TForm1.h"
#include "music/SoundSettings.h"

#include <algorithm>
#include <cmath>

const char* StoryFace(const TForm1& f) { return f.PlainFace ? kPlainFace : kStoryFace; }

double TextStepScale(int32_t step) {
  static const double kScale[kTextSteps] = {0.8, 1.0, 1.25};
  return kScale[std::clamp<int32_t>(step, 0, kTextSteps - 1)];
}

double ReadingScale(const TForm1& f) { return TextStepScale(f.TextStep); }

const char* NumberFace(const TForm1& f) { return f.Story.ReadingAids ? kPlainFace : kStoryFace; }

int ReadingPoints(const TForm1& f, int points) {
  return std::max(6, static_cast<int>(std::nearbyint(points * ReadingScale(f))));
}

std::string TextSizeName(int32_t step) {
  switch (step) {
    case 0: return "Small text";
    case 2: return "Large text";
    default: return "Normal text";
  }
}

std::string FaceName(bool plain) { return plain ? "Plain letters" : "The story's letters"; }

void NextTextSize(TForm1& f) {
  // Clamping before adding keeps a stray step in range: 2 goes round to 0, and so does 7.
  f.TextStep = (std::clamp<int32_t>(f.TextStep, 0, kTextSteps - 1) + 1) % kTextSteps;
  RememberSoundSettings(f);
  f.LayOutAnswers();
  f.Redraw();
}

void TogglePlainFace(TForm1& f) {
  f.PlainFace = !f.PlainFace;
  RememberSoundSettings(f);
  f.LayOutAnswers();
  f.Redraw();
}
