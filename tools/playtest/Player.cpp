#include "Player.h"

#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "platform/GameError.h"
#include "platform/StopSignals.h"

#include <algorithm>

namespace {

// A game stuck on screens that never lead back to the town still ends.
constexpr int kStepBudget = 40000;
// Game minutes run in the town before the next click: a player who watches the
// town for a while, then enters a place.
constexpr int kClockBurst = 30;
// Ticks of a dice round or a credits roll before giving up on its end.
constexpr int kAnimationBudget = 100000;

// A playtest plays one game to its last day: it neither quits, nor starts afresh, nor
// goes back to the main menu (which abandons the game on screen).
bool LeavesTheGame(const std::string& target) {
  return target == "ExitGame" || target == "NewGame" || target == "MainMenu";
}

bool IsLoad(const std::string& target) {
  return target == "Load1" || target == "Load2" || target == "Load3" || target == "LoadAuto" || target == "LoadQuick";
}

}  // namespace

Player::Player(const std::string& root, const std::string& savesFolder, uint64_t seed, int game,
               PlaytestReport& report)
    : gameRandom_(seed),
      form_({canvas_, gameRandom_, dialogs_, mixer_}, 1920, 1055, root),
      clicks_(seed ^ 0x9E3779B97F4A7C15ull),
      game_(game),
      report_(report),
      dialPrefix_(form_.DataPath("dial/")) {
  form_.SavesFolder = savesFolder;
  // The saves are thrown away after the game: forcing each to the disk would cost
  // most of the playtest's time.
  form_.SaveDurability = Durability::Unsynced;
  WatchFlagTests(&Player::NoteFlagTest, this);
}

Player::~Player() { WatchFlagTests(nullptr, nullptr); }

// A flag a requirement looks at while the game has it among its story flags is tested
// after it was set.
void Player::NoteFlagTest(void* context, const std::string& flag) {
  Player& p = *static_cast<Player*>(context);
  if (std::find(p.form_.PEff.begin(), p.form_.PEff.end(), flag) != p.form_.PEff.end())
    p.report_.FlagsTestedWhileSet.insert(flag);
}

// Story flags change only as a closing section applies or a game is loaded.
void Player::NoteFlagsSet() {
  if (form_.PEff.size() == flagsNoted_) return;
  flagsNoted_ = form_.PEff.size();
  for (const std::string& flag : form_.PEff) report_.FlagsSet.insert(flag);
}

// Runs one handler as the event loop does: an error is noted (where the player would
// see a box and go on) and the game goes on from the state reached.
template <class Handler>
void Player::Guarded(Handler handler) {
  const bool inDialogue = form_.GameState == StateDialogue;
  try {
    handler();
  } catch (const std::exception& e) {
    NoteError(e.what());
  }
  // An error the game reported itself and went on from (a portrait it could not show).
  for (const std::string& said : dialogs_.Errors) NoteError(said);
  dialogs_.Errors.clear();
  if (inDialogue && form_.GameState != StateDialogue) townMinutesSinceScene_ = 0;
  NoteFlagsSet();
  NoteDialogue();
}

// The data folder taken off the paths in a text, so that it reads as the checker's
// messages do.
std::string Player::ShortPath(std::string text) const {
  const std::string root = form_.Root + "/";
  for (size_t at; !form_.Root.empty() && (at = text.find(root)) != std::string::npos;) text.erase(at, root.size());
  return text;
}

// Errors are counted by message.
void Player::NoteError(const std::string& what) {
  const std::string message = ShortPath(what);
  report_.Errors.try_emplace(message, ErrorSeen{0, game_}).first->second.Count += 1;
}

void Player::Play(int days) {
  Guarded([&] { form_.FormCreate(); });
  Guarded([&] { form_.NewGame(true); });
  PlayUntil(days);
}

void Player::PlayFromSlot(int slot, int days) {
  Guarded([&] { form_.FormCreate(); });
  Guarded([&] { form_.LoadGame(slot); });
  PlayUntil(form_.DaysPassed + days - 1);
}

void Player::PlayUntil(int32_t lastDay) {
  // A day is noted the first time the game reaches it; loading an earlier save goes
  // back in days without noting them again.
  int32_t lastDayNoted = 0;
  for (int step = 0; step < kStepBudget && !form_.Closed && !StopSignal(); ++step) {
    if (form_.DaysPassed > lastDayNoted) {
      lastDayNoted = form_.DaysPassed;
      NoteDayBegun();
    }
    if (form_.DaysPassed > lastDay) return;
    Step();
  }
  stuckOn_ = form_.GameState == StateDialogue ? "the dialogue " + ShortPath(form_.TextsSource)
                                              : "the menu " + form_.CurrentMenu;
}

// The town as the day began: right after the settlement that began it (day 1: as the
// new game set it up, before its opening dialogues).
void Player::NoteDayBegun() {
  TownOnADay& town = report_.ByDay[form_.DaysPassed];
  const bool first = town.Games == 0;
  town.Games += 1;
  for (size_t i = 0; i < town.Attributes.size(); ++i) AddTo(town.Attributes[i], form_.Attrib[i], first);
}

void Player::Step() {
  switch (form_.GameState) {
    case StateTown:
      if (clicks_() % 2 == 0) RunClock();
      else if (!form_.BCoor.empty()) ClickButton(clicks_() % form_.BCoor.size());
      return;
    case StateDialogue:
      if (form_.Resp.empty()) ClickAnywhere();
      else ClickButton(clicks_() % form_.Resp.size());
      return;
    case StateDiceGame:
    case StateCredits:
      if (form_.Timer3.Enabled()) {
        RunAnimation();
        return;
      }
      [[fallthrough]];
    default:
      if (form_.BCoor.empty()) ClickAnywhere();
      else ClickButton(clicks_() % form_.BCoor.size());
      return;
  }
}

void Player::ClickButton(size_t index) {
  if (form_.GameState != StateDialogue && index < form_.BTarg.size() && LeavesTheGame(form_.BTarg[index])) return;
  const CA& r = form_.BCoor[index];
  int x = static_cast<int>((r[1] + r[3]) / 2 * form_.W);
  int y = static_cast<int>((r[2] + r[4]) / 2 * form_.H);
  const bool load = form_.GameState != StateDialogue && index < form_.BTarg.size() && IsLoad(form_.BTarg[index]);
  Guarded([&] { form_.Image1MouseMove(x, y); });
  Guarded([&] { form_.Image1MouseDown(x, y); });
  if (load && form_.GameState == StateTown) townMinutesSinceScene_.reset();  // another play from here
}

// A click at the top edge, where no answer lies: it moves a dialogue on and closes
// an action's result.
void Player::ClickAnywhere() {
  Guarded([&] { form_.Image1MouseMove(form_.W / 2, 1); });
  Guarded([&] { form_.Image1MouseDown(form_.W / 2, 1); });
}

// Only the clock starts a dialogue that goes back to the town straight from it: an
// event (the ending goes on to the credits).
void Player::RunClock() {
  for (int i = 0; i < kClockBurst && form_.GameState == StateTown; ++i) {
    const int32_t minute = form_.GameTime;
    Guarded([&] { form_.Timer1Timer(); });
    if (townMinutesSinceScene_) *townMinutesSinceScene_ += form_.GameTime - minute;
    if (form_.GameState != StateDialogue || form_.ReturnState != StateTown) continue;
    report_.EventsStarted += 1;
    if (townMinutesSinceScene_) report_.EventsAfterScene.push_back(*townMinutesSinceScene_);
  }
}

// A dice round or the credits roll, played to its end.
void Player::RunAnimation() {
  for (int i = 0; i < kAnimationBudget && form_.Timer3.Enabled(); ++i) Guarded([&] { form_.Timer3Timer(); });
}

// What the dialogue on screen shows now: its file, the block whose "%%" the cursor
// has just passed, and the answers of that block whose requirement holds.
void Player::NoteDialogue() {
  if (form_.GameState != StateDialogue || form_.TextsSource.rfind(dialPrefix_, 0) != 0) return;
  const std::string file = "dial/" + form_.TextsSource.substr(dialPrefix_.size());
  auto endingOf = report_.EndingOfDialogue.find(file);
  const bool ending = endingOf != report_.EndingOfDialogue.end() && form_.ReturnState == StateCredits;
  report_.DialoguesShown.insert(file);
  if (ending) {
    reachedEnding_ = true;
    ending_ = endingOf->second;
  }
  const DialogueOutline outline = OutlineDialogue(form_.Texts);
  const RequirementWorld world{form_.Attrib, form_.GameTime, form_.DEff, form_.PEff, form_.Story.ClockConditions, form_.Story.Alternatives};
  for (const BlockOutline& b : outline.Blocks) {
    if (b.End < 0 || b.End + 1 != form_.LAct) continue;
    report_.BlocksShown.insert({file, b.Requirement + 1});
    if (ending) endingBlocks_.insert({file, b.Requirement + 1});
    if (!form_.Texts[static_cast<size_t>(b.Speaker)].empty())
      report_.SpeakersShown.insert(form_.Texts[static_cast<size_t>(b.Speaker)]);
    for (const AnswerOutline& a : b.Answers) {
      try {
        if (RequirementMet(form_.Texts[static_cast<size_t>(a.Requirement)], world, {}))
          report_.AnswersOffered.insert({file, a.Requirement + 1});
      } catch (const GameError&) {
        // the runner raised the same error when it laid the answers out
      }
    }
  }
}
