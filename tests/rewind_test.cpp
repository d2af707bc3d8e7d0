// Taking back a choice: the game returns to the block where the answer was chosen,
// with the town, the flags, the clock and the random source as they were, whatever
// happened since (the rest of the dialogue, the town's ticks, a settlement, an event).
#include "Fixture.h"
#include "TownFixture.h"
#include "dialogue/Rewind.h"
#include "overlay/HistoryPanel.h"
#include "platform/Keys.h"

#include <functional>

namespace {

// A toll: "Pay it." spends a coin in the closing section and sets PAID.
std::vector<std::string> Toll() {
  // Blocks are divided by "%%", and the closing section stands between the two "==" lines. Its one
  // entry belongs to "pay": "0-1" takes 1 from attribute 0, so 100 coins become 99, and the word
  // after the star is the flag. "refuse" has neither a reply block nor an entry, so refusing ends
  // the talk and costs nothing.
  return {"",    "Smith", "The bridge toll is one coin.", "", "Pay it.", "pay", "", "Refuse.", "refuse", "%%",
          "pay", "Smith", "Thank you.", "%%",
          "==",  "",      "pay",  "0-1*PAID", "=="};
}

class Rewind : public ::testing::Test {
protected:
  // The settings file has to be written before FormCreate, which takes the rewind switch from it;
  // a test that wants another setting rewrites the file and calls FormCreate again.
  void SetUp() override {
    WriteTownData(dir);
    dir.Write("dial/Toll.txt", Toll());
    dir.Write(kStorySettingsFile, {"rewind=on"});
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.ReturnState = StateTown;
  }
  // Starts the toll at the end of day one, so the town's next tick settles the day.
  void AtTheToll() {
    // The clock counts minutes, so 24 * 60 = 1440 is the end of the first day.
    f.GameTime = 1440;
    f.LoadDialogue("Toll");
    ASSERT_EQ(f.Resp.size(), 2u);
  }
  // Pays, closes the toll, and lets the town tick once: the day is settled (three
  // draws) and the certain fair starts (an event roll and its chance).
  void PayThenMeetTheFair() {
    // '1' picks the first answer and brings up "Thank you."; Space then closes the dialogue, after
    // which the coin is gone and the town is back.
    f.FormKeyDown('1', ModNone);
    f.FormKeyDown(KeySpace, ModNone);
    ASSERT_EQ(f.GameState, StateTown);
    ASSERT_EQ(f.Attrib[0], 99) << "the toll is paid";
    // The tick takes the draws in this order: 3, 4 and 5 go to the settlement, 6 is the event roll
    // and 0 its chance. They must be queued before the tick that uses them.
    for (int draw : {3, 4, 5, 6, 0}) game.random.Push(draw);
    f.Timer1Timer();
    ASSERT_EQ(f.GameState, StateDialogue) << "the fair has started";
    ASSERT_EQ(f.DaysPassed, 2) << "the day was settled";
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(Rewind, TakesBackTheAnswerAndEverythingSince) {
  AtTheToll();
  // These are copies, not references, because the form's own values change under the test from
  // here on.
  const AT town = f.Attrib;
  const BTA flags = f.PEff;
  const std::string random = game.random.Snapshot();
  const size_t historyLines = f.History.Lines.size();
  const std::string question = f.LineSaid;
  PayThenMeetTheFair();

  // One key press is enough: the fair is on screen, but no answer has been chosen in it, so the
  // latest choice is still the one at the toll.
  f.FormKeyDown(KeyBackspace, ModNone);
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.LineSaid, question);
  EXPECT_EQ(f.Resp.size(), 2u) << "the answers are offered again";
  EXPECT_EQ(f.Attrib, town) << "the coin, and the settlement's changes, are back";
  EXPECT_EQ(f.PEff, flags);
  EXPECT_TRUE(f.DEff.empty()) << "the answer's flag is gone";
  EXPECT_EQ(f.GameTime, 1440);
  EXPECT_EQ(f.DaysPassed, 1);
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_EQ(game.random.Snapshot(), random) << "the draws since come again";
  EXPECT_EQ(f.History.Lines.size(), historyLines) << "the lines said since are forgotten";
  EXPECT_TRUE(f.DayNotice.empty()) << "the day's notice belongs to the undone day";

  // The restored answers must work like fresh ones. Refusing leaves the treasury at 100, which
  // also shows that the earlier payment does not come back.
  f.FormKeyDown('2', ModNone);  // refused this time
  f.FormKeyDown(KeySpace, ModNone);
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.Attrib[0], 100);
}

TEST_F(Rewind, ReachesBackTwentyChoicesAcrossDialogues) {
  const int choices = 25;
  std::vector<int32_t> coins;
  for (int i = 0; i < choices; ++i) {
    f.LoadDialogue("Toll");
    // Noted before the answer, so coins[i] is the treasury as choice i was offered: coins[0] is
    // 100 and coins[24] is 76.
    coins.push_back(f.Attrib[0]);
    f.FormKeyDown('1', ModNone);
    f.FormKeyDown(KeySpace, ModNone);
  }
  ASSERT_EQ(f.Attrib[0], 100 - choices);
  f.LoadDialogue("Toll");  // a dialogue on screen, no choice made in it yet
  // Runs from choice 24 down to choice 5, twenty steps, with the treasury climbing from 76 to 95.
  for (int i = choices - 1; i >= choices - 20; --i) {
    ASSERT_TRUE(RewindChoice(f)) << "choice " << i;
    EXPECT_EQ(f.Attrib[0], coins[static_cast<size_t>(i)]) << "choice " << i;
  }
}

TEST_F(Rewind, ButtonWheelAndKeyEachTakeBackOneChoice) {
  AtTheToll();
  const TRect button = RewindButton(f);
  const int x = (button.Left + button.Right) / 2, y = (button.Top + button.Bottom) / 2;
  struct Way {
    const char* name;
    std::function<void(TForm1&)> rewind;
  } ways[] = {
      {"Backspace", [](TForm1& g) { g.FormKeyDown(KeyBackspace, ModNone); }},
      {"the button", [&](TForm1& g) { g.Image1MouseDown(x, y); }},
      {"the wheel (no history panel)", [](TForm1& g) { g.FormMouseWheel(1); }},
  };
  // Each way ends where it began, at the toll's question with no choice remembered, so the next
  // one can answer '1' again without loading the dialogue anew.
  for (const Way& w : ways) {
    f.FormKeyDown('1', ModNone);
    ASSERT_EQ(f.LineSaid, "Thank you.") << w.name;
    w.rewind(f);
    EXPECT_EQ(f.LineSaid, "The bridge toll is one coin.") << w.name;
    EXPECT_FALSE(CanRewind(f)) << w.name << ": one choice, taken back once";
  }
}

TEST_F(Rewind, TheWheelGoesBackOnlyPastTheOldestLineOfTheHistory) {
  // This picture gives the game its history panel. Without it the wheel takes the choice back at
  // once, as the test above relies on.
  dir.Picture("images/History.png", 200, 180, 140, 16, 16);
  AtTheToll();
  f.FormKeyDown('1', ModNone);
  f.FormMouseWheel(1);
  ASSERT_TRUE(f.HistoryOpen()) << "the first notch shows the history";
  EXPECT_EQ(f.LineSaid, "Thank you.");
  // The limit of ten notches keeps the test from running forever if the panel never closes.
  for (int i = 0; i < 10 && f.HistoryOpen(); ++i) f.FormMouseWheel(1);
  EXPECT_FALSE(f.HistoryOpen());
  EXPECT_EQ(f.LineSaid, "The bridge toll is one coin.") << "past the top, the choice is taken back";
}

TEST_F(Rewind, SpaceOverTheButtonDoesNotRewind) {
  AtTheToll();
  f.FormKeyDown('1', ModNone);
  const TRect button = RewindButton(f);
  // The pointer rests on the button first, so Space has the chance to act as a click on it.
  f.Image1MouseMove((button.Left + button.Right) / 2, (button.Top + button.Bottom) / 2);
  f.FormKeyDown(KeySpace, ModNone);
  EXPECT_EQ(f.GameState, StateTown) << "Space went on, as it does";
  EXPECT_EQ(f.Attrib[0], 99);
}

TEST_F(Rewind, NothingWithoutTheStorysSwitchOrAfterALoad) {
  // SetUp has already created the form with the switch on, so the form is created again to take up
  // the new setting.
  dir.Write(kStorySettingsFile, {"rewind=off"});
  f.FormCreate();
  ShowTownOnDayOne(f);
  f.ReturnState = StateTown;
  AtTheToll();
  f.FormKeyDown('1', ModNone);
  f.FormKeyDown(KeyBackspace, ModNone);
  EXPECT_EQ(f.LineSaid, "Thank you.");
  EXPECT_TRUE(f.Rewinds.Moments.empty()) << "nothing is remembered without the switch";

  f.Story.Rewind = true;
  f.LoadDialogue("Toll");
  f.FormKeyDown('1', ModNone);
  ASSERT_TRUE(CanRewind(f));
  // Saving and loading at once leaves the same game, so the remembered choices are what the load
  // has to drop.
  f.SaveGame(1);
  f.LoadGame(1);
  f.LoadDialogue("Toll");
  EXPECT_FALSE(RewindChoice(f)) << "a loaded game starts without choices to take back";
}

TEST_F(Rewind, TheHistoryMarksThePlayersOwnAnswers) {
  AtTheToll();
  f.FormKeyDown('2', ModNone);
  ASSERT_GE(f.History.Lines.size(), 2u);
  // Refusing has no reply block, so the answer itself is the last line said.
  const SaidLine& answer = f.History.Lines.back();
  EXPECT_EQ(answer.Text, "Refuse.");
  EXPECT_TRUE(answer.Own);
  HistoryView view = LayOutHistory(game.canvas, f.History, f.W, f.H);
  bool named = false;
  for (const HistoryRow& row : view.Rows) named = named || (row.IsSpeaker && row.Text == kOwnAnswerName);
  EXPECT_TRUE(named) << "the answer stands under \"" << kOwnAnswerName << "\"";
}

TEST(RandomSnapshot, PutsBackTheDrawsThatFollow) {
  ClockRandom clock(7);
  ScriptedRandom scripted{1, 2, 3};
  // The list's type is written out because the two pointers have different types and none could be
  // deduced.
  for (RandomSource* source : std::initializer_list<RandomSource*>{&clock, &scripted}) {
    // One draw is made first, so the snapshot is of a source already in use. The six draws
    // compared below then run past the two numbers left in the script.
    source->Random(10);
    const std::string state = source->Snapshot();
    std::vector<int32_t> first, again;
    for (int i = 0; i < 6; ++i) first.push_back(source->Random(1000));
    source->Restore(state);
    for (int i = 0; i < 6; ++i) again.push_back(source->Random(1000));
    EXPECT_EQ(first, again);
    const std::string now = source->Snapshot();
    source->Restore("not a state");
    EXPECT_EQ(source->Snapshot(), now) << "a text it cannot read changes nothing";
  }
}

}  // namespace

namespace {

// "Rectangle L,T,R,B ..." and "TextOut X,Y FACE SIZE TEXT" as the recording canvas
// logs them.
TRect LoggedRect(const std::string& line) {
  TRect r{};
  EXPECT_EQ(std::sscanf(line.c_str(), "Rectangle %d,%d,%d,%d", &r.Left, &r.Top, &r.Right, &r.Bottom), 4) << line;
  return r;
}

bool Overlap(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// The "Take back (Backspace)" label stays inside its button, with a margin, and the
// "Choose an answer" tip stays off the button, on screens of two sizes.
TEST(RewindButtonLabel, StaysInItsBoxAndTheAnswerTipClearOfIt) {
  for (auto [width, height] : {std::pair{1920, 1055}, std::pair{1280, 695}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    TempDir dir;
    WriteTownData(dir);
    dir.Write("dial/Toll.txt", Toll());
    dir.Write(kStorySettingsFile, {"rewind=on", "reading=on"});
    HeadlessGame game(dir.Path(), width, height);
    TForm1& f = game.form;
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.ReturnState = StateTown;
    f.LoadDialogue("Toll");
    f.FormKeyDown('1', ModNone);  // a choice to take back
    f.FormKeyDown(KeyBackspace, ModNone);
    f.FormKeyDown('1', ModNone);
    ASSERT_TRUE(CanRewind(f));
    f.LoadDialogue("Toll");  // answers again, with a choice behind them
    game.canvas.Log.clear();
    f.FormKeyDown(KeySpace, ModNone);  // over answers: the tip
    ASSERT_TRUE(f.AnswerHintShown);
    const TRect button = RewindButton(f);
    bool labelSeen = false, tipSeen = false;
    std::string lastRectangle;
    for (const std::string& line : game.canvas.Log) {
      if (line.rfind("Rectangle", 0) == 0) lastRectangle = line;
      int x = 0, y = 0, size = 0;
      char face[64] = {}, family[64] = {};
      if (line.find("Take back (Backspace)") != std::string::npos &&
          std::sscanf(line.c_str(), "TextOut %d,%d %63s %63s %d", &x, &y, face, family, &size) == 5) {
        labelSeen = true;
        game.canvas.FontSize = size;
        EXPECT_GE(x, button.Left + 2) << line;
        EXPECT_LE(x + game.canvas.TextWidth("Take back (Backspace)"), button.Right - 2) << line;
      }
      if (line.find("Choose an answer") != std::string::npos) {
        tipSeen = true;
        EXPECT_FALSE(Overlap(LoggedRect(lastRectangle), button)) << lastRectangle << " over the button";
      }
    }
    EXPECT_TRUE(labelSeen);
    EXPECT_TRUE(tipSeen);
  }
}

}  // namespace
