// Remembering each choice as it is made, and putting the newest back.
#include "dialogue/Rewind.h"

#include "form/TForm1.h"

namespace {

// Copies the state a rewind returns to. PutBack must restore each field taken here, since one left
// out would keep its later value after a rewind. History and journal are kept as numbers, not
// copies, and are cut back to them.
ChoiceMoment TakeMoment(const TForm1& f) {
  ChoiceMoment m;
  m.ReturnState = f.ReturnState;
  m.CurrentMenu = f.CurrentMenu;
  m.PauseMenu = f.PauseMenu;
  m.LineSaid = f.LineSaid;
  m.Speaker = f.Speaker;
  m.BCoor = f.BCoor;
  m.BTarg = f.BTarg;
  m.Texts = f.Texts;
  m.Resp = f.Resp;
  m.AnswersSaid = f.AnswersSaid;
  m.REff = f.REff;
  m.DEff = f.DEff;
  m.TextsSource = f.TextsSource;
  m.TextsFirstLine = f.TextsFirstLine;
  m.LAct = f.LAct;
  m.PEff = f.PEff;
  m.Attrib = f.Attrib;
  m.GameTime = f.GameTime;
  m.DaysPassed = f.DaysPassed;
  m.DiceMoney = f.DiceMoney;
  m.Prayed = f.Prayed;
  m.AttendedMass = f.AttendedMass;
  m.AlmsToday = f.AlmsToday;
  m.Random = f.Svc.random.Snapshot();
  m.SceneRest = f.SceneRest;
  m.DayNotice = f.DayNotice;
  m.DayNoticeDay = f.DayNoticeDay;
  m.DayNoticeUntil = f.DayNoticeUntil;
  m.HistoryRecorded = f.History.Recorded;
  m.HistoryScene = f.History.Scene;
  m.JournalWritten = f.Journal.Written;
  m.Yesterday = f.Journal.Yesterday;
  return m;
}

void PutBack(TForm1& f, ChoiceMoment m) {
  f.ReturnState = m.ReturnState;
  f.CurrentMenu = std::move(m.CurrentMenu);
  f.PauseMenu = std::move(m.PauseMenu);
  f.LineSaid = std::move(m.LineSaid);
  f.BCoor = std::move(m.BCoor);
  f.BTarg = std::move(m.BTarg);
  f.Resp = std::move(m.Resp);
  f.AnswersSaid = std::move(m.AnswersSaid);
  f.REff = std::move(m.REff);
  f.DEff = std::move(m.DEff);
  f.SetTexts(std::move(m.Texts), std::move(m.TextsSource), m.TextsFirstLine);
  f.LAct = m.LAct;
  f.PEff = std::move(m.PEff);
  f.Attrib = m.Attrib;
  f.GameTime = m.GameTime;
  f.DaysPassed = m.DaysPassed;
  f.DiceMoney = m.DiceMoney;
  f.Prayed = m.Prayed;
  f.AttendedMass = m.AttendedMass;
  f.AlmsToday = m.AlmsToday;
  // With the generator back too, repeating the same steps draws the same numbers.
  f.Svc.random.Restore(m.Random);
  f.SceneRest = m.SceneRest;
  f.DayNotice = std::move(m.DayNotice);
  f.DayNoticeDay = m.DayNoticeDay;
  f.DayNoticeUntil = m.DayNoticeUntil;
  f.DayNoticeShownAt = 0;
  f.History.ForgetSince(m.HistoryRecorded, m.HistoryScene);
  f.History.Shown = false;
  f.Journal.ForgetSince(m.JournalWritten);
  f.Journal.Yesterday = m.Yesterday;
  f.GameState = StateDialogue;
  // The speaker's portrait: loaded again when another speaker (or none) is on screen.
  if (m.Speaker != f.Speaker || !f.SpHasImg) {
    // Set before the call, because the portrait is looked up by Speaker.
    f.Speaker = std::move(m.Speaker);
    f.PortraitOrReport();
  }
}

}  // namespace

// Attrib must already hold the run's starting values: they become the first day's Yesterday.
void StartRunMemory(TForm1& f) {
  f.Rewinds.Clear();
  f.Journal.Clear();
  f.Journal.Yesterday = f.Attrib;
  f.DayNoticeShownAt = 0;
}

void RememberChoice(TForm1& f) {
  if (!f.Story.Rewind) return;
  f.Rewinds.Moments.push_back(TakeMoment(f));
  // The oldest moment goes first, so the newest kRewindDepth choices can be taken back.
  if (f.Rewinds.Moments.size() > kRewindDepth) f.Rewinds.Moments.pop_front();
}

bool CanRewind(const TForm1& f) {
  return f.Story.Rewind && f.GameState == StateDialogue && !f.Rewinds.Moments.empty();
}

bool RewindChoice(TForm1& f) {
  if (!CanRewind(f)) return false;
  // Each moment is used once: it is moved out and removed before the state is restored, so the
  // next call goes one choice further back.
  ChoiceMoment m = std::move(f.Rewinds.Moments.back());
  f.Rewinds.Moments.pop_back();
  PutBack(f, std::move(m));
  // Has to follow PutBack, which brings back the answers to lay out.
  f.LayOutAnswers();  // the text size or face may have changed since
  f.BAct = 0;
  f.HoverAtRestingPointer();
  f.BlockShownAt = NowMs();
  if (f.Now) f.AnswersShownAt = f.Now();  // the answers are new again: no stray click chooses one
  f.UpdateSkipTimer();
  f.Redraw();
  return true;
}

TRect RewindButton(const TForm1& f) { return RewindButtonOn(f.W, f.H, f.ClientHeight); }

// Sizes are whole numbers: with W 700, H 540 and clientHeight 540, w is 100, h 30 and m 7, giving
// the corners (7, 503) and (107, 533). The button's size comes from W and H, its distance from the
// bottom from clientHeight.
TRect RewindButtonOn(int W, int H, int clientHeight) {
  const int w = W / 7, h = H / 18, m = W / 100;  // room for "Take back (Backspace)"
  return {m, clientHeight - h - m, m + w, clientHeight - m};  // the picture area's bottom-left corner
}
