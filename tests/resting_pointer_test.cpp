// A click where the pointer rests counts: when a screen's buttons or a dialogue's
// answers are replaced, the one under the unmoved pointer is hovered at once.
#include "Fixture.h"
#include "TownFixture.h"
#include "dialogue/Script.h"

namespace {

class RestingPointer : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    f.FormCreate();
    f.GameState = StatePlaceMenu;
    f.LoadMenu("Tavern");
  }
  // Moves the pointer to the middle of button k (from 1) of the current lists.
  void PointAt(int k) {
    const CA& r = f.BCoor.at(k - 1);
    f.Image1MouseMove(static_cast<int>((r[1] + r[3]) / 2 * f.W), static_cast<int>((r[2] + r[4]) / 2 * f.H));
    ASSERT_EQ(f.BAct, k);
  }
  void ClickInPlace() { f.Image1MouseDown(f.PointerX, f.PointerY); }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(RestingPointer, PrayingTwiceWithoutMovingThePointer) {
  PointAt(1);  // "Pray"
  ClickInPlace();
  ASSERT_EQ(f.GameState, StateActionResult);
  EXPECT_EQ(f.BAct, 0) << "the result panel has no buttons";
  ClickInPlace();  // the result is clicked away: back in the tavern, still over "Pray"
  ASSERT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.BAct, 1);
  EXPECT_FALSE(game.canvas.Find("Rectangle").empty()) << "the hovered button is outlined";
  ClickInPlace();
  EXPECT_EQ(f.GameState, StateActionResult);
  EXPECT_EQ(f.LineSaid, "And so you pray again");
}

TEST_F(RestingPointer, AnAnswerThatAppearsUnderThePointerCanBeChosen) {
  dir.Write("dial/Gate.txt", {"", "Captain", "The gate is broken.", "%%",
                              "", "Captain", "What shall we do?", "", "Mend it.", "mend", "%%",
                              "==", "", "mend", "9+1", "=="});
  f.ReturnState = StatePlaceMenu;
  f.LoadDialogue("Gate");
  ASSERT_TRUE(f.Resp.empty());
  // Where the first answer will stand once the second block is shown.
  AnswerBox box = PlaceAnswer(f.W, f.H, 1, 0, 0);
  f.Image1MouseMove(static_cast<int>((box.Left + box.Right) / 2 * f.W),
                    static_cast<int>((box.Top + box.Bottom) / 2 * f.H));
  ClickInPlace();
  ASSERT_EQ(f.Resp.size(), 1u);
  EXPECT_EQ(f.BAct, 1);
  ClickInPlace();
  EXPECT_EQ(f.GameState, StatePlaceMenu);
  EXPECT_EQ(f.Attrib[9], 1);
}

TEST_F(RestingPointer, TheIntroIgnoresThePointerWhereverItRests) {
  PointAt(1);
  f.GameState = StateIntro;
  f.LoadMenu("Tavern");
  EXPECT_EQ(f.BAct, 0);
}

}  // namespace
