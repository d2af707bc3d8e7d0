/*
 * Plays whole games without a window or a real clock and estimates how long a careful player would
 * need. CarefulReader drives the real form by calling its timer and mouse handlers, one step at a
 * time, and adds up town minutes and reading seconds as it goes. Play turns these sums into
 * minutes once the game has ended, run out of days, got stuck or been stopped. MeasurePace uses a
 * fresh reader for each game, and PrintPace sums up the results.
 */
#include "Pace.h"

#include "Player.h"
#include "form/TForm1.h"
#include "dialogue/Requirement.h"
#include "overlay/TownPanels.h"
#include "platform/GameError.h"
#include "platform/StopSignals.h"
#include "state/ClockSpeed.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <ostream>
#include <sstream>

namespace {

// The model of the player, in real seconds: a town hour takes 15 and a full day watched at this
// speed 6 minutes. Changing one of these alters the reported times but not the course of a game.
constexpr double kSecondsPerTownMinute = 0.25;
constexpr double kSecondsPerBlock = 1.5;
constexpr double kSecondsPerWord = 0.3;
constexpr double kSecondsPerClick = 1.0;
constexpr double kSecondsPerDiceRound = 10.0;
// Resting, the clock runs kRestMinutesPerTick minutes every kRestTickMs.
constexpr double kSecondsPerRestedMinute = kRestTickMs / 1000.0 / kRestMinutesPerTick;
// A bound on the whole game, for one whose clock does move but which never comes to its end.
constexpr int32_t kStepLimit = 3'000'000;
// Steps in a row in which the town's clock did not move: the game is held up by
// something the careful player does not see to (a panel left open over the town, a
// screen with no way back), and the run says so instead of counting minutes that
// never passed.
constexpr int32_t kStandstillLimit = 20000;

// The town's buttons that are no place: the pause menu and the journal.
bool IsPlace(const std::string& target) { return target != "GameMenu" && target != "Journal"; }

// Anything between white space counts as a word, a lone dash too; an empty text gives 0.
int32_t Words(const std::string& text) {
  std::istringstream in(text);
  std::string word;
  int32_t n = 0;
  while (in >> word) ++n;
  return n;
}

bool InTheDay(int32_t gameTime) { return !IsNight(gameTime); }

class CarefulReader {
public:
  CarefulReader(const std::string& root, uint64_t seed, bool restNights)
      : restNights_(restNights), random_(seed), answers_(seed ^ 0x51EDull), form_({canvas_, random_, dialogs_, mixer_}, 1920, 1055, root) {}

  // Meant to be called once for each reader, since the counters are not set back. The loop also
  // ends when a stop signal comes, and the figures so far are still worked out and returned.
  PaceGame Play(int days) {
    form_.FormCreate();
    form_.NewGame(true);
    firstMinute_ = form_.GameTime;
    for (int32_t steps = 0; steps < kStepLimit && form_.DaysPassed <= days && !game_.Ended && !StopSignal(); ++steps) {
      const int32_t before = form_.GameTime;
      Step();
      // Clicks and dialogue blocks leave the clock alone, so a few still steps are normal; one
      // step in which it moves clears the count.
      standstill_ = form_.GameTime != before ? 0 : standstill_ + 1;
      if (standstill_ >= kStandstillLimit) {
        game_.Stuck = "the clock stood still on day " + std::to_string(DayOfGame(form_.GameTime)) + " at " +
                      HourText(form_.GameTime) + " on the menu " + form_.CurrentMenu +
                      (form_.Journal.Shown ? " with the journal open" : "");
        break;
      }
    }
    // Rested minutes are taken out of the town's total and charged at the faster rate. With 1440
    // town minutes, none rested, and 240 seconds of reading: 360 + 240 = 600 seconds, or 10
    // minutes. For a game that did not end, this is the time until it stopped.
    game_.RealMinutesToEnding = ((game_.TownMinutes - game_.RestedMinutes) * kSecondsPerTownMinute +
                                 game_.RestedMinutes * kSecondsPerRestedMinute + game_.ReadingSeconds) /
                                60;
    game_.EndingDay = DayOfGame(form_.GameTime);
    game_.StoryRestsNights = form_.Story.NightRest;
    // Needs EndingDay, which is set just above.
    CountFreeHours();
    return game_;
  }

private:
  void Step() {
    switch (form_.GameState) {
      case StateDialogue: Read(); return;
      case StateTown: Watch(); return;
      case StateCredits:
        while (form_.Timer3.Enabled()) form_.Timer3Timer();
        return;
      default: ClickAt(form_.W / 2, 1); return;  // a result or a stray screen: back
    }
  }

  // A block on screen: read it, then answer at random or go on.
  void Read() {
    // The game counts as ended when the ending's first block appears, so the ending's own text is
    // not in the reading time.
    if (form_.ReturnState == StateCredits) {  // whichever ending the town came to
      game_.Ended = true;
      return;
    }
    // A block may still be on screen at the next step and must not be charged twice. The file is
    // compared too, because two dialogues can show the same block number. Scenes therefore counts
    // blocks, not dialogues.
    if (lastBlock_ != form_.LAct || lastFile_ != form_.TextsSource) {
      lastBlock_ = form_.LAct, lastFile_ = form_.TextsSource;
      ++game_.Scenes;
      // The answers are read as well: a line of 20 words with two answers of 5 takes 1.5 + 30 *
      // 0.3 = 10.5 seconds.
      int32_t words = Words(form_.LineSaid);
      for (const std::string& answer : form_.Resp) words += Words(answer);
      game_.ReadingSeconds += kSecondsPerBlock + words * kSecondsPerWord;
    }
    Quiet(0);
    if (form_.Resp.empty()) ClickAt(form_.W / 2, 1);
    else ClickArea(form_.BCoor[answers_.Random(static_cast<int32_t>(form_.Resp.size()))]);
  }

  // A minute of the town, or a round of the places when one is due.
  void Watch() {
    const int32_t hour = HourOfDay(form_.GameTime), day = DayOfGame(form_.GameTime);
    // Round 1 is due from 7:00 and round 2 from 17:00. If a day's first chance comes only after
    // 17:00, its morning round is left out.
    const int32_t round = hour >= 17 ? 2 : hour >= 7 ? 1 : 0;
    if (round > 0 && (day > roundDay_ || (day == roundDay_ && round > roundDone_))) {
      // Marked as done before it is made, so a round cut short by a scene is not begun again.
      roundDay_ = day, roundDone_ = round;
      MakeRound(round == 1);
      Quiet(0);
      return;
    }
    if (restNights_ && form_.Story.SpeedControl && !InTheDay(form_.GameTime) && !form_.Speed.Resting)
      form_.RestUntilMorning();
    // The story's own night rest starts inside the tick: its minutes pass at the rest's pace too.
    const bool resting = form_.Speed.Resting || form_.NightRestsByItself();
    // Taken before the tick, since only a comparison with the values after it shows what this tick
    // brought.
    const std::string voice = form_.Voice.Text;
    const int32_t noticeDay = form_.DayNoticeDay, before = form_.GameTime;
    form_.Timer1Timer();
    const int32_t passed = form_.GameTime - before;
    game_.TownMinutes += passed;
    if (resting && passed > 0) game_.RestedMinutes += passed;
    if (passed <= 0) return;
    // News is a new day notice, a changed voice line, or the same line said again at this very
    // minute, which comparing the texts alone would miss.
    const bool notice = form_.DayNoticeDay != noticeDay || (!form_.Voice.Text.empty() && form_.Voice.Text != voice) ||
                        (form_.Voice.SaidAt == form_.GameTime && !form_.Voice.Text.empty());
    if (form_.GameState == StateDialogue) {
      // Only scenes that the clock itself starts make an hour busy; those the player asks for by a
      // click do not.
      busyHours_.insert(form_.GameTime / 60);
      Quiet(0);
    } else if (InTheDay(form_.GameTime)) {
      quietWithoutScene_ += 1;
      // A notice breaks the quiet but not the wait for a scene, so the second count is at least as
      // long as the first.
      quiet_ = notice ? 0 : quiet_ + 1;
      Note();
    } else {
      Quiet(0);  // the night is not counted
    }
  }

  // Whole days only: the first from the hour the game began, none of the last day.
  void CountFreeHours() {
    for (int32_t day = 1; day < game_.EndingDay; ++day) {
      int32_t free = 0;
      // The hours 6 to 19, the last one ending at 20:00.
      for (int32_t hour = 6; hour < 20; ++hour) {
        const int32_t minute = (day - 1) * 1440 + hour * 60;
        // An hour counts if any of it lies after the start: in a game begun at 8:30 (minute 510),
        // hour 8 ends at 539 and counts, while hour 7 ends at 479 and does not. Dividing by 60
        // gives the index used in busyHours_: 6:00 on day 2 is minute 1800, hour 30.
        if (minute + 59 >= firstMinute_ && !busyHours_.count(minute / 60)) ++free;
      }
      game_.FreeDaytimeHours.push_back(free);
    }
  }

  void Quiet(int32_t minutes) {
    // Tallied before the counters are reset, under the hour in which the wait began: 130 minutes
    // ending at 15:10 belong to 13:00. A wait is recorded only when something ends it.
    if (quietWithoutScene_ >= 60) game_.HourLongWaits[HourOfDay(form_.GameTime - quietWithoutScene_)] += 1;
    quiet_ = minutes, quietWithoutScene_ = minutes;
  }

  void Note() {
    // Being strictly greater keeps the first of equally long stretches. The day and hour noted are
    // those the stretch had reached, not those of its start.
    if (quiet_ > game_.LongestQuiet) {
      game_.LongestQuiet = quiet_;
      game_.LongestQuietDay = DayOfGame(form_.GameTime), game_.LongestQuietHour = HourOfDay(form_.GameTime);
    }
    if (quietWithoutScene_ > game_.LongestWithoutScene) {
      game_.LongestWithoutScene = quietWithoutScene_;
      game_.LongestWithoutSceneDay = DayOfGame(form_.GameTime);
      game_.LongestWithoutSceneHour = HourOfDay(form_.GameTime);
    }
  }

  // Every place of the town, each of its actions once (the dice table once in the
  // morning); the evening round only chats.
  void MakeRound(bool morning) {
    // A copy, because each click replaces the form's own list of targets; the same goes for the
    // actions below.
    const BTA places = form_.BTarg;
    for (const std::string& place : places) {
      if (!IsPlace(place) || form_.GameState != StateTown) continue;
      if (!Click(place) || form_.GameState != StatePlaceMenu) continue;
      const BTA actions = form_.BTarg;
      for (const std::string& action : actions) {
        // "Resume" would leave the place before its other actions were tried. In the evening just
        // "Chat" and "Sit" are left.
        if (action == "Resume" || action == "FireGuard" || (!morning && action != "Chat" && action != "Sit")) continue;
        if (action == "DiceGame") {
          if (morning) PlayDice();
          continue;
        }
        // An action can vanish after an earlier one was played; Click then returns false and there
        // is nothing to settle.
        if (Click(action)) Settle();
      }
      if (form_.GameState == StatePlaceMenu) Click("Resume");
    }
  }

  void PlayDice() {
    if (!Click("DiceGame") || form_.GameState != StateDiceGame) return;
    if (Click("Play1c")) {
      game_.ReadingSeconds += kSecondsPerDiceRound;
      while (form_.Timer3.Enabled()) form_.Timer3Timer();
    }
    // Any button other than the throw serves as the way out. The loop must stop after the click,
    // which changes the list it walks through.
    for (size_t i = 0; i < form_.BTarg.size(); ++i)
      if (form_.BTarg[i] != "Play1c") {
        ClickArea(form_.BCoor[i]);
        break;
      }
  }

  // Plays whatever an action started until its place is back.
  void Settle() {
    // Bounded so that a dialogue leading back into itself cannot hold the run for ever. Any state
    // other than a dialogue or a result hands control back to the round.
    for (int guard = 0; guard < 10000 && !game_.Ended; ++guard) {
      if (form_.GameState == StateDialogue) Read();
      else if (form_.GameState == StateActionResult) {
        game_.ReadingSeconds += kSecondsPerBlock + Words(form_.LineSaid) * kSecondsPerWord;
        ClickAt(form_.W / 2, 1);
      } else return;
    }
  }

  // Charges a second and clicks only if the target is on screen. BTarg and BCoor run side by side,
  // so the place in one is the place in the other.
  bool Click(const std::string& target) {
    auto it = std::find(form_.BTarg.begin(), form_.BTarg.end(), target);
    if (it == form_.BTarg.end()) return false;
    game_.ReadingSeconds += kSecondsPerClick;
    ClickArea(form_.BCoor[static_cast<size_t>(it - form_.BTarg.begin())]);
    return true;
  }
  // The corners are numbered from 1: left, top, right, bottom, as fractions of the screen. The
  // click goes to the middle: 0.62, 0.30, 0.92, 0.39 on 1920 by 1055 gives (1478, 363).
  void ClickArea(const CA& r) {
    ClickAt(static_cast<int>((r[1] + r[3]) / 2 * form_.W), static_cast<int>((r[2] + r[4]) / 2 * form_.H));
  }
  void ClickAt(int x, int y) {
    form_.Image1MouseMove(x, y);
    form_.Image1MouseDown(x, y);
    // No one is there to read an error box, so the first recorded error ends the run as an
    // exception.
    if (!dialogs_.Errors.empty()) throw GameError(dialogs_.Errors.front());
  }

  bool restNights_;
  QuietCanvas canvas_;
  ClockRandom random_;
  // The player's answers have a generator of their own, so choosing one does not use up a number
  // of the game's.
  ClockRandom answers_;
  ScriptedDialogs dialogs_;
  RecordingMixer mixer_;
  // Built from references to the canvas, generator, dialogs and mixer, so it must stay declared
  // after them: members are constructed in this order and destroyed in reverse.
  TForm1 form_;
  PaceGame game_;
  int32_t lastBlock_ = -1;
  std::string lastFile_;
  int32_t roundDay_ = 0, roundDone_ = 0;
  int32_t quiet_ = 0, quietWithoutScene_ = 0;
  int32_t standstill_ = 0;
  int32_t firstMinute_ = 0;
  std::set<int32_t> busyHours_;  // game minute / 60 of each hour in which the clock started a scene
};

}  // namespace

std::vector<PaceGame> MeasurePace(const PaceOptions& o) {
  std::vector<PaceGame> games;
  for (int g = 0; g < o.Games && !StopSignal(); ++g) {
    // Neighbouring seeds do not share games unless more than a million are played: seed 2 gives
    // 2000006, 2000007 and so on. A stop signal lets the current game return early, and it is
    // still listed.
    CarefulReader reader(o.Folder, o.Seed * 1000003u + static_cast<uint64_t>(g), o.RestNights);
    games.push_back(reader.Play(o.Days));
  }
  return games;
}

static const char* NightsModel(const std::vector<PaceGame>& games, const PaceOptions& o) {
  if (o.RestNights) return ", resting through the nights (R)";
  // The games share one folder, so the first speaks for all; without games the nights are
  // described as watched.
  const bool storyRests = !games.empty() && games.front().StoryRestsNights;
  return storyRests ? ", the nights rested by the story (night-rest=on)" : ", the nights watched at 1x";
}

void PrintPace(const std::vector<PaceGame>& games, const PaceOptions& o, std::ostream& out) {
  out << "Pacing of " << games.size() << " careful games at 1x (seed " << o.Seed << ")"
      << NightsModel(games, o) << ":\n"
      << "  game  ending  day  real min  town min  reading min  scenes  longest quiet (day, hour)  without a scene (day, hour)\n";
  double real = 0;
  int32_t worst = 0, worstScene = 0, ended = 0;
  for (size_t g = 0; g < games.size(); ++g) {
    const PaceGame& p = games[g];
    out << std::setw(6) << g + 1 << std::setw(8) << (p.Ended ? "yes" : "no") << std::setw(5) << p.EndingDay
        << std::setw(10) << std::fixed << std::setprecision(1) << p.RealMinutesToEnding << std::setw(10)
        << p.TownMinutes << std::setw(13) << p.ReadingSeconds / 60 << std::setw(8) << p.Scenes << std::setw(12)
        << p.LongestQuiet << " min (" << p.LongestQuietDay << ", " << std::setw(2) << p.LongestQuietHour << ")"
        << std::setw(12) << p.LongestWithoutScene << " min (" << p.LongestWithoutSceneDay << ", " << std::setw(2)
        << p.LongestWithoutSceneHour << ")\n";
    real += p.RealMinutesToEnding;
    ended += p.Ended;
    worst = std::max(worst, p.LongestQuiet);
    worstScene = std::max(worstScene, p.LongestWithoutScene);
  }
  std::map<int32_t, int32_t> waits;
  for (const PaceGame& p : games)
    for (const auto& [hour, count] : p.HourLongWaits) waits[hour] += count;
  if (!waits.empty()) {
    out << "  waits of an hour or more without a scene, by the hour they began:";
    for (const auto& [hour, count] : waits)
      out << " " << std::setw(2) << std::setfill('0') << hour << ":00 x" << std::setfill(' ') << count;
    out << "\n";
  }
  // -1 stands for no day seen yet, as 0 free hours is a possible result. The days of all games are
  // pooled, so longer games weigh more in the average.
  int32_t days = 0, freeHours = 0, fewest = -1, twoOrMore = 0;
  for (const PaceGame& p : games)
    for (int32_t hours : p.FreeDaytimeHours) {
      ++days, freeHours += hours, twoOrMore += hours >= 2;
      fewest = fewest < 0 ? hours : std::min(fewest, hours);
    }
  if (days > 0)
    out << "  free daytime hours a day (06:00 to 20:00, no scene started by the clock): " << std::setprecision(1)
        << static_cast<double>(freeHours) / days << " on average, fewest " << fewest << ", " << twoOrMore << " of "
        << days << " days with two or more\n";
  for (size_t g = 0; g < games.size(); ++g)
    if (!games[g].Stuck.empty()) out << "  game " << g + 1 << " stopped: " << games[g].Stuck << "\n";
  // The averages include games that never reached the ending, with the time until they stopped.
  // Without games the average is 0 rather than a division by zero.
  out << "  ending reached in " << ended << " of " << games.size() << "; real minutes to the end "
      << std::setprecision(1) << (games.empty() ? 0 : real / games.size())
      << " on average; longest quiet stretch in the day " << worst << " town minutes ("
      << std::setprecision(1) << worst * kSecondsPerTownMinute << " s), longest without a scene "
      << worstScene << " (" << worstScene * kSecondsPerTownMinute << " s)\n";
}
