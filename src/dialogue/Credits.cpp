// The credits roll: the lines of "txts/Credits.txt" scroll up from below the bottom
// edge, one pixel per 40 ms tick, to the credits music; then the town comes back.
#include "form/TForm1.h"
#include "platform/GameError.h"
#include "platform/StoryFiles.h"
#include "platform/TextFile.h"
#include "platform/SystemFiles.h"

#include <filesystem>

namespace {

// The music timer's interval while the credits wait for their music: the music player
// acts at once and picks a credits track.
constexpr int kCreditsMusicCue = 1;

void EndRoll(TForm1& f) {
  // With the music off (or no audio device) no track took over the cue: without this
  // the music timer would go on firing every millisecond for the rest of the run.
  if (f.Timer2.Interval() == kCreditsMusicCue) f.Timer2.SetInterval(f.MusicIntervalBeforeCredits);
  f.GameState = StateTown;
  f.Timer3.SetInterval(25);  // ready for the dice table again
  f.Timer3.SetEnabled(false);
  f.LoadMenu("Town");
}

}  // namespace

void TForm1::LoadBackdrop(Picture& picture, const std::string& relative) {
  std::string path = DataPath(relative);
  std::error_code missing;
  if (picture.Empty() && StoryPathExists(path)) picture.LoadFromFile(path, false);
}

void TForm1::Credits() {
  GameState = StateCredits;
  Creds = 0;
  if (Timer2.Interval() != kCreditsMusicCue) MusicIntervalBeforeCredits = Timer2.Interval();
  Timer2.SetInterval(kCreditsMusicCue);
  Texts.clear();
  LoadBackdrop(CreditsBackImg, "images/Credits.jpg");
  std::string path = DataPath("txts/Credits.txt");
  try {
    SetTexts(ReadLines(path), path);
  } catch (const GameError&) {
    // Without its text there is no roll to wait for: back to the town, then the
    // error is reported over it.
    EndRoll(*this);
    throw;
  }
  Timer3.SetInterval(40);
  Timer3.SetEnabled(true);
}

void TForm1::CreditsTick() {
  ++Creds;
  Redraw();
  int32_t lines = static_cast<int32_t>(Texts.size());
  if (Creds > H + 20 + lines * (H / 12)) EndRoll(*this);
}
