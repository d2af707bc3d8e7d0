// No key that means "go on" answers for the player: Space over answers only shows a
// hint, Return chooses only the answer the keys highlighted, and no input chooses an
// answer in its first 300 ms on screen.
#include "Fixture.h"
#include "TownFixture.h"
#include "dialogue/Script.h"
#include "overlay/Notices.h"
#include "platform/Keys.h"

#include <algorithm>
#include <functional>

namespace {

// Drives a two-step dialogue with keys, pointer and a hand-set clock, and checks when an answer
// counts as chosen. SetUp leaves the form on the first line of Toll; Space then brings up the
// question with its two answers. Choosing the first one sets the dialogue's own "paid", whose
// closing entry takes a coin and leaves PAID in PEff, and the form returns to StateTown. A test
// therefore tells a choice from a refusal by GameState and Paid().
class AnswerKeys : public ::testing::Test {
public:
  void SetUp() override {
    WriteTownData(dir);
    // A line, then a question whose first answer costs a coin and leaves a flag.
    dir.Write("dial/Toll.txt", {"", "Captain", "The bridge is out.", "%%",
                                "", "Captain", "Pay the toll?", "", "Only a little.", "paid", "", "Not a coin.",
                                "", "%%", "==", "", "paid", "0-1*PAID", "=="});
    // The lambda reads the clock member at each call, so adding to clock is enough to let time
    // pass without waiting.
    f.Now = [this] { return clock; };
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.ReturnState = StateTown;
    f.LoadDialogue("Toll");
  }
  // The pointer rests where the first answer will appear.
  void RestPointerOnFirstAnswer() {
    // The box is in fractions of the window, so its centre is multiplied by W and H to get the
    // pixels a mouse event carries.
    AnswerBox box = PlaceAnswer(f.W, f.H, 1, 0, 0);
    f.Image1MouseMove(static_cast<int>((box.Left + box.Right) / 2 * f.W),
                      static_cast<int>((box.Top + box.Bottom) / 2 * f.H));
  }
  bool Paid() const { return std::count(f.PEff.begin(), f.PEff.end(), "PAID") > 0; }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  // The members are public because the Case lambdas below reach them through an AnswerKeys&, which
  // C++ would refuse a derived test class if they were protected.
  TForm1& f = game.form;
  int64_t clock = 1000;
};

TEST_F(AnswerKeys, SpaceThroughADialogueNeverChoosesTheAnswerUnderThePointer) {
  RestPointerOnFirstAnswer();
  f.FormKeyDown(KeySpace, ModNone);  // goes on to the question
  ASSERT_EQ(f.Resp.size(), 2u);
  ASSERT_EQ(f.BAct, 1) << "the answer appeared under the resting pointer";
  // Well past the 300 ms guard, so a refusal from here on is due to the key itself and not to the
  // timing.
  clock += 5000;
  game.canvas.Log.clear();
  for (int i = 0; i < 3; ++i) f.FormKeyDown(KeySpace, ModNone);
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.Resp.size(), 2u) << "still asking";
  EXPECT_FALSE(game.canvas.Find("TextOut").empty());
  EXPECT_TRUE(f.AnswerHintShown);
  const std::vector<std::string> text = game.canvas.Find("TextOut");
  EXPECT_TRUE(std::any_of(text.begin(), text.end(),
                          [](const std::string& s) { return s.find(kAnswerHintText) != std::string::npos; }))
      << "Space shows how to choose";
  f.FormKeyDown(KeyReturn, ModNone);
  EXPECT_EQ(f.GameState, StateDialogue) << "Return does not choose what the pointer hovers";
  EXPECT_FALSE(Paid());
}

TEST_F(AnswerKeys, ASingleAnswerIsNotChosenBySpaceEither) {
  dir.Write("dial/One.txt", {"", "Captain", "Ready?", "", "Yes.", "", "%%", "==", "0+5", "=="});
  f.LoadDialogue("One");
  clock += 5000;
  f.FormKeyDown(KeySpace, ModNone);
  EXPECT_EQ(f.GameState, StateDialogue);
  // The closing section would add 5 to the coins, so 100 shows that it did not run.
  EXPECT_EQ(f.Attrib[0], 100);
}

TEST_F(AnswerKeys, ReturnChoosesTheAnswerTheKeysHighlighted) {
  f.FormKeyDown(KeySpace, ModNone);
  clock += 5000;
  f.FormKeyDown(KeyDown, ModNone);
  ASSERT_EQ(f.BAct, 1);
  f.FormKeyDown(KeyReturn, ModNone);
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_TRUE(Paid());
}

// BAct is 1 at the end, just as in the test above where Return chooses. What differs is that the
// pointer set it, so Return has to depend on who made the highlight.
TEST_F(AnswerKeys, APointerThatTakesTheHighlightFromTheKeysStopsReturn) {
  f.FormKeyDown(KeySpace, ModNone);
  clock += 5000;
  f.FormKeyDown(KeyDown, ModNone);
  f.FormKeyDown(KeyDown, ModNone);  // the second answer
  RestPointerOnFirstAnswer();
  ASSERT_EQ(f.BAct, 1);
  f.FormKeyDown(KeyReturn, ModNone);
  EXPECT_EQ(f.GameState, StateDialogue);
}

// Each input, in the first 300 ms and after.
TEST_F(AnswerKeys, NoInputChoosesAnAnswerInItsFirst300Milliseconds) {
  struct Case {
    const char* what;
    std::function<void(AnswerKeys&)> choose;
  };
  const Case cases[] = {
      {"a click", [](AnswerKeys& t) { t.RestPointerOnFirstAnswer(); t.f.Image1MouseDown(t.f.PointerX, t.f.PointerY); }},
      {"its number", [](AnswerKeys& t) { t.f.FormKeyDown('1', ModNone); }},
      {"Return on the keys' highlight",
       [](AnswerKeys& t) {
         // choose runs twice per case. Without clearing the highlight, the second Down would move
         // from answer 1 to answer 2, and Return would then choose the one that does not pay.
         t.f.HoverButton(0);
         t.f.FormKeyDown(KeyDown, ModNone);
         t.f.FormKeyDown(KeyReturn, ModNone);
       }},
  };
  for (const Case& c : cases) {
    f.ReturnState = StateTown;
    f.LoadDialogue("Toll");
    // A PAID left by the previous case would let Paid() pass without a choice; moving the pointer
    // to the corner likewise keeps an old hover off the new answers.
    f.PEff.clear();
    f.Image1MouseMove(0, 0);
    f.FormKeyDown(KeySpace, ModNone);
    ASSERT_EQ(f.Resp.size(), 2u) << c.what;
    // With the question shown at time T, the first try comes at T+299 and must fail; the next, at
    // exactly T+300, must succeed.
    clock += kAnswerGuardMs - 1;
    c.choose(*this);
    EXPECT_EQ(f.GameState, StateDialogue) << c.what << " chose an answer 299 ms after it appeared";
    clock += 1;
    c.choose(*this);
    EXPECT_EQ(f.GameState, StateTown) << c.what << " did not choose after 300 ms";
    EXPECT_TRUE(Paid()) << c.what;
  }
}

}  // namespace
