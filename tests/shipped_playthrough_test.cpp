// The shipped story played headless from the main menu's "NewGame" to the end of the
// credits, with the random source's fixed seed, entirely through the pointer, the
// Escape key and the timers: the reeve makes rounds of the town's places (prays, hears
// mass, chats, sits in the tavern, throws dice, walks the patrol, gives alms, reads the
// reports), saves and loads the game, and watches the town while the days pass; events
// are played as they come, always with the first answer offered.
#include "ShippedGame.h"

#include <filesystem>
#include <optional>
#include <algorithm>

namespace {

constexpr int32_t kMinutesPerDay = 1440;
constexpr int32_t kEndingDays = 7;                       // the assessor comes after seven days
constexpr const char* kEndingFlag = "ReckoningDone";     // set by the ending, keeps it from coming again

struct Moment {
  int32_t GameTime;
  int32_t DaysPassed;
};

class ShippedPlaythrough : public ::testing::Test {
protected:
  void SetUp() override {
    // The game writes its save slots into its folder, so it plays from a copy; the music
    // is left out, since the recording mixer never opens a track.
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(ShippedData()))
      if (entry.path().filename() != "soundtrack")
        fs::copy(entry.path(), fs::path(dir.Path()) / entry.path().filename(), fs::copy_options::recursive);
    f.FormCreate();
  }

  // One tick of the game clock in the town and whatever it starts: an event is played
  // to its end; the ending is noted, played, and its credits rolled.
  void Tick() {
    if (HasFatalFailure()) return;
    ASSERT_EQ(f.GameState, StateTown);
    f.Timer1Timer();
    if (f.GameState != StateDialogue) return;
    if (f.ReturnState == StateCredits) {
      ASSERT_FALSE(endingAt) << "the ending came a second time on day " << f.DaysPassed;
      endingAt = Moment{f.GameTime, f.DaysPassed};
    } else {
      ++events;
    }
    ASSERT_TRUE(PlayDialogue(f));
    if (f.GameState == StateCredits) RollCredits();
    ASSERT_EQ(f.GameState, StateTown);
  }

  void RollCredits() {
    for (int tick = 0; tick < 100000 && f.GameState == StateCredits; ++tick) f.Timer3Timer();
    ASSERT_EQ(f.GameState, StateTown) << "the credits did not end";
  }

  void Enter(const std::string& place) {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ClickTarget(f, place));
    ASSERT_EQ(f.GameState, StatePlaceMenu);
  }
  void BackToTown() {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ClickTarget(f, "Resume"));
    ASSERT_EQ(f.GameState, StateTown);
  }
  // An action in the place on screen: its result is shown until a click anywhere, its
  // dialogue is played back to the place, and the dice table plays one round.
  void Do(const std::string& action) {
    if (HasFatalFailure()) return;
    if (action == "DiceGame") return DiceRound();
    const std::string place = f.CurrentMenu;
    ASSERT_TRUE(ClickTarget(f, action));
    if (f.GameState == StateActionResult) {
      EXPECT_FALSE(f.LineSaid.empty()) << action;
      ClickOffButtons(f);
    } else if (f.GameState == StateDialogue) {
      ASSERT_TRUE(PlayDialogue(f));
    } else {
      FAIL() << action << " in " << place << " did nothing";
    }
    ASSERT_EQ(f.GameState, StatePlaceMenu);
    EXPECT_EQ(f.CurrentMenu, place);
  }

  // One round at the dice table, played out by the animation timer; the coin goes to
  // whoever the message names.
  void DiceRound() {
    if (HasFatalFailure()) return;
    ASSERT_TRUE(ClickTarget(f, "DiceGame"));
    ASSERT_EQ(f.GameState, StateDiceGame);
    const int32_t coins = f.Attrib[0], his = f.DiceMoney;
    ASSERT_TRUE(ClickTarget(f, "Play1c"));
    for (int tick = 0; tick < 1000 && f.Timer3.Enabled(); ++tick) f.Timer3Timer();
    ASSERT_FALSE(f.Timer3.Enabled()) << "the round did not end";
    // The story's table says both totals before the result: "He has got 7, you have got 9. You won 1 coin."
    auto says = [&](const std::string& result) {
      return f.LineSaid.size() >= result.size() && f.LineSaid.compare(f.LineSaid.size() - result.size(), result.size(), result) == 0;
    };
    int32_t won = 0;
    if (says("You won 1 coin."))
      won = 1;
    else if (says("You lost 1 coin."))
      won = -1;
    else if (!says("It is a tie. No one won.") && f.LineSaid != "The other player has no money left.")
      ADD_FAILURE() << "the round ended with \"" << f.LineSaid << "\"";
    EXPECT_EQ(f.Attrib[0], coins + won);
    EXPECT_EQ(f.DiceMoney, his - won);
    rounds += 1;
    ASSERT_TRUE(ClickTarget(f, "Tavern"));
    ASSERT_EQ(f.GameState, StatePlaceMenu);
  }

  // Every other day the reeve makes a round of one place, each place in turn; then the
  // town is watched until the day is settled. The rounds are few because every place,
  // action and portrait loads full-screen pictures, which is what costs time here.
  void SpendADay() {
    struct Visit {
      const char* place;
      std::vector<std::string> actions;
    };
    static const Visit rounds[] = {
        {"Church", {"Pray", "Chat", "AttendMass"}},
        {"Tavern", {"Sit", "DiceGame", "Chat"}},
        {"Barracks", {"CheckPatrols", "ManageGuards", "HireGuard"}},
        {"Market", {"Donate", "Chat", "CheckProsperity"}},
        {"TownHall", {"CheckReputation", "CheckPopulation", "CheckCriminality"}},
    };
    const int32_t day = f.DaysPassed;
    if (day % 2 == 1) {
      const Visit& visit = rounds[(day / 2) % 5];
      Enter(visit.place);
      for (const std::string& action : visit.actions) Do(action);
      BackToTown();
    }
    while (f.DaysPassed == day && !HasFatalFailure()) Tick();
    game.canvas.Log.clear();  // what was drawn is not looked at; keep the memory small
  }

  // Saves from the pause menu, then loads the slot back: the game goes on unchanged.
  void SaveAndLoadBack() {
    if (HasFatalFailure()) return;
    char escape = 27;
    f.FormKeyPress(escape);
    ASSERT_EQ(f.CurrentMenu, "GameMenu");
    ASSERT_TRUE(ClickTarget(f, "SaveMenu"));
    ASSERT_TRUE(ClickTarget(f, "Save1"));
    EXPECT_EQ(f.LineSaid, "The game has been saved to First Ledger") << "the slot as its button names it";
    const Lasting saved = LastingPart();
    ASSERT_TRUE(ClickTarget(f, "PauseMenu"));
    ASSERT_TRUE(ClickTarget(f, "LoadMenu"));
    ASSERT_TRUE(ClickTarget(f, "Load1"));
    ASSERT_EQ(f.GameState, StateTown);
    EXPECT_TRUE(LastingPart() == saved) << "the loaded game differs from the one saved";
  }
  // What a save slot keeps of the game.
  struct Lasting {
    int32_t GameTime, DaysPassed, DiceMoney;
    bool Prayed, AttendedMass;
    AT Attrib;
    BTA PEff;
    bool operator==(const Lasting&) const = default;
  };
  Lasting LastingPart() const {
    return {f.GameTime, f.DaysPassed, f.DiceMoney, f.Prayed, f.AttendedMass, f.Attrib, f.PEff};
  }

  bool HasFlag(const std::string& flag) const {
    return std::find(f.PEff.begin(), f.PEff.end(), flag) != f.PEff.end();
  }

  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
  std::optional<Moment> endingAt;
  int events = 0;
  int rounds = 0;
};

TEST_F(ShippedPlaythrough, FromNewGameThroughSevenDaysToTheEndingAndTheCreditsBackToTheTown) {
  ASSERT_EQ(f.CurrentMenu, "MainMenu");
  ASSERT_TRUE(ClickTarget(f, "NewGame"));
  ASSERT_TRUE(PlayDialogue(f));  // both opening dialogues
  ASSERT_EQ(f.GameState, StateTown);
  EXPECT_TRUE(f.Timer1.Enabled());

  while (!endingAt && f.DaysPassed <= 2 * kEndingDays && !HasFatalFailure()) {
    SpendADay();
    if (f.DaysPassed == 3) SaveAndLoadBack();
  }
  // The daily scenes set their flags again each day; each is kept once.
  BTA once = f.PEff;
  std::sort(once.begin(), once.end());
  EXPECT_EQ(std::adjacent_find(once.begin(), once.end()), once.end()) << "a story flag is set twice";
  if (HasFatalFailure()) return;
  ASSERT_TRUE(endingAt) << "no ending after " << 2 * kEndingDays << " days";
  EXPECT_GT(endingAt->GameTime, kEndingDays * kMinutesPerDay);
  EXPECT_EQ(endingAt->DaysPassed, kEndingDays + 1);
  EXPECT_GT(events, 0) << "no event in seven days";
  EXPECT_GT(rounds, 0);

  // Back in the town after the credits, with the ending's flag set; the dice timer is
  // ready for the next round.
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "Town");
  EXPECT_TRUE(HasFlag(kEndingFlag));
  EXPECT_FALSE(f.Timer3.Enabled());
  EXPECT_EQ(f.Timer3.Interval(), 25);

  // The town goes on for another day, and the ending does not come again.
  const int32_t day = f.DaysPassed;
  SpendADay();
  EXPECT_EQ(f.DaysPassed, day + 1);
  EXPECT_EQ(f.GameState, StateTown);
}

}  // namespace
