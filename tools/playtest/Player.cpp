#include "Player.h"

#include "dialogue/Requirement.h"
#include "dialogue/Script.h"
#include "platform/GameError.h"

namespace {

constexpr int kStepBudget = 40000;
constexpr int kClockBurst = 30;  // minutes run in the town before the next click

}  // namespace

Player::Player(const std::string& root, uint64_t seed, PlaytestReport& report)
    : gameRandom_(seed), form_({canvas_, gameRandom_, dialogs_, mixer_}, 1920, 1055, root),
      clicks_(seed ^ 0x9E3779B97F4A7C15ull), report_(report), dialPrefix_(form_.DataPath("dial/")) {}

// Runs one handler as the event loop does: an error is reported (here: counted) and
// the game goes on from the state reached.
template <class Handler>
void Player::Guarded(Handler handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    std::string message = e.what();
    std::string root = form_.Root + "/";
    for (size_t at; !form_.Root.empty() && (at = message.find(root)) != std::string::npos;)
      message.erase(at, root.size());
    report_.Errors[message] += 1;
  }
  NoteDialogue();
}

void Player::Play(int days) {
  Guarded([&] { form_.FormCreate(); });
  Guarded([&] { form_.NewGame(true); });
  for (int step = 0; step < kStepBudget && !form_.Closed; ++step) {
    if (form_.DaysPassed > days) return;
    Step();
  }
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
  // Leaving the game is the one button a playtest never takes.
  if (index < form_.BTarg.size() && form_.BTarg[index] == "ExitGame" && form_.GameState != StateDialogue)
    return;
  const CA& r = form_.BCoor[index];
  int x = static_cast<int>((r[1] + r[3]) / 2 * form_.W);
  int y = static_cast<int>((r[2] + r[4]) / 2 * form_.H);
  Guarded([&] { form_.Image1MouseMove(x, y); });
  Guarded([&] { form_.Image1MouseDown(x, y); });
}

void Player::ClickAnywhere() {
  Guarded([&] { form_.Image1MouseMove(form_.W / 2, 1); });
  Guarded([&] { form_.Image1MouseDown(form_.W / 2, 1); });
}

void Player::RunClock() {
  for (int i = 0; i < kClockBurst && form_.GameState == StateTown; ++i) Guarded([&] { form_.Timer1Timer(); });
}

// A dice round or the credits roll, played to its end.
void Player::RunAnimation() {
  for (int i = 0; i < 100000 && form_.Timer3.Enabled(); ++i) Guarded([&] { form_.Timer3Timer(); });
}

// What the dialogue on screen shows now: its file, the block whose "%%" the cursor
// has just passed, and the answers of that block whose requirement holds.
void Player::NoteDialogue() {
  if (form_.GameState != StateDialogue || form_.TextsSource.rfind(dialPrefix_, 0) != 0) return;
  std::string file = "dial/" + form_.TextsSource.substr(dialPrefix_.size());
  report_.DialoguesStarted.insert(file);
  if (file == "dial/Ending.txt") reachedEnding_ = true;
  DialogueOutline outline = OutlineDialogue(form_.Texts);
  RequirementWorld world{form_.Attrib, form_.GameTime, form_.DEff, form_.PEff};
  for (const BlockOutline& b : outline.Blocks) {
    if (b.End < 0 || b.End + 1 != form_.LAct) continue;
    report_.BlocksShown.insert({file, b.Requirement + 1});
    if (file == "dial/Ending.txt") endingBlocks_.insert(b.Requirement + 1);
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
