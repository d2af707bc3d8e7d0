// The game clock: one game minute per tick while the town is on screen, the day's
// settlement once per 1440 minutes, the ending check and the chance of an event.
#include "dialogue/Endings.h"
#include "dialogue/Journal.h"
#include "dialogue/Requirement.h"
#include "form/TForm1.h"
#include "form/Toast.h"
#include "game/SpareSlots.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"
#include "town/DayWords.h"
#include "town/Settlement.h"

namespace {

constexpr int64_t kMinutesPerDay = 1440;

}  // namespace

void TForm1::DailySettlement() {
  DaysPassed += 1;
  DiceMoney = DiceMoney / 4 + 5;
  Prayed = false;
  AttendedMass = false;
  AlmsToday = 0;
  AT before = Attrib;
  SettleTown(Attrib, Svc.random);
  DayNotice = DescribeDay(before, Attrib);
  DayNoticeDay = DaysPassed - 1;  // the day that just ended
  DayNoticeUntil = GameTime + kDayNoticeMinutes;
  DayNoticeShownAt = NowMs();
  NoteDayEnd(*this, DayNoticeDay, DayNotice, before);
}

// Tests the first line of the ending file; true when the ending dialogue started.
// An unreadable file is reported once, and again only after it was readable in
// between, so a broken file does not raise a box four times a second.
static bool StartEndingIfDue(TForm1& f) {
  const std::string path = f.DataPath("txts/EndingReqr.txt");
  std::vector<std::string> lines;
  try {
    lines = f.EndingFile.Lines(path);
  } catch (const GameError&) {
    if (f.EndingReportShown) return false;
    f.EndingReportShown = true;
    throw;
  }
  f.EndingReportShown = false;
  f.SetTexts({lines.empty() ? std::string() : lines.front()}, path);
  f.LAct = 0;
  if (!f.prequisites()) return false;
  const std::string held = f.Texts[0];
  const StoryEndings endings = ReadStoryEndings(f.DataPath(kEndingsFile));
  const EndingRecord ending = ChooseEnding(f, endings);
  f.NotePick("Ending", "started at minute " + std::to_string(f.GameTime) + ": \"" + held + "\" holds" +
                           (endings.Listed ? "; the ending \"" + ending.Name + "\"" : ""));
  WriteAutosave(f);  // the town as it stood before the ending changed it
  f.ReturnState = StateCredits;
  f.LoadDialogue(ending.Dialogue);
  if (endings.Listed) NoteEndingReached(f, ending.Name);
  return true;
}

// The layer list is looked at once a tick; it is read again only when it changed, and
// a problem in it is reported once per change.
void TForm1::RefreshTownLayers() {
  TownLayers.Refresh(DataPath("txts/TownLayers.txt"), DataPath("images"));
}

// The rest after a scene holds back the event roll only; the ending is checked in
// every minute all the same.
bool TForm1::EventsRest() {
  if (!SceneRest.TakeMinute()) return false;
  // The minute the rolls come back, if the player stays in the town until then.
  if (Author.Enabled)
    NotePick("Events", "resting after the last scene until minute " +
                           std::to_string(int64_t{GameTime} + SceneRest.MinutesLeft() + 1));
  return true;
}

void TForm1::Timer1Timer() {
  if (ToastExpired(*this)) {  // the toast's time is up: the screen without it
    Toast.clear();
    Redraw();
  }
  if (Journal.Shown) return;  // the clock waits while the journal is read
  if (GameState != StateTown) {
    if (Speed.Resting) {  // left the town: the night's rest is over
      Speed.Resting = false;
      Timer1.SetInterval(Speed.IntervalMs());
    }
    return;
  }
  if (NightRestsByItself()) {
    Speed.Resting = true;
    Timer1.SetInterval(Speed.IntervalMs());
  }
  // At the normal speed one minute, repainted as it is counted; faster, several
  // minutes and one repaint, after the last of them.
  const int32_t minutes = Speed.MinutesThisTick();
  for (int32_t i = 1; i <= minutes; ++i) {
    if (!ClockMinute(i == minutes)) {
      Speed.Resting = false;  // an event or the ending: the rest ends at once
      Timer1.SetInterval(Speed.IntervalMs());
      return;
    }
    if (Speed.Resting && GameTime % kMinutesPerDay == kMorningMinute) {
      Speed.Resting = false;
      Timer1.SetInterval(Speed.IntervalMs());
      if (i != minutes) Redraw();
      return;
    }
  }
}

bool TForm1::ClockMinute(bool paint) {
  if (paint) RefreshTownLayers();  // the layers only matter to the picture
  SceneRest.StartAfterScene(DataPath(kEventRestFile));
  GameTime += 1;
  const bool eventsRest = EventsRest();
  if (paint) Redraw();
  // At most one day per tick: a clock that fell behind catches up a day a tick.
  if (GameTime > DaysPassed * kMinutesPerDay) {
    DailySettlement();
    WriteAutosave(*this);
  }
  if (StartEndingIfDue(*this)) return false;
  if (!eventsRest && Svc.random.Random(7) > 5) LoadEvents();
  if (GameState == StateTown) SpeakTownVoice();
  else Voice.Text.clear();  // a scene began: what the town was saying is gone
  return GameState == StateTown;
}

// A story with "night-rest=on" does not make the player watch its empty nights: the
// town rests as it would with R, from 20:00 or whenever it comes back at night, until
// the player picks a speed in that night.
bool TForm1::NightRestsByItself() const {
  return Story.NightRest && !Speed.Resting && IsNight(GameTime) && Speed.WatchedNight != NightOf(GameTime);
}

void TForm1::SetClockSpeed(int32_t factor) {
  if (IsNight(GameTime)) Speed.WatchedNight = NightOf(GameTime);
  Speed.Factor = factor;
  Speed.OwedMs = 0;
  Speed.Resting = false;
  Timer1.SetInterval(Speed.IntervalMs());
  Redraw();
}

void TForm1::RestUntilMorning() {
  if (GameState != StateTown) return;
  Speed.Resting = true;
  Timer1.SetInterval(Speed.IntervalMs());
  Redraw();
}
