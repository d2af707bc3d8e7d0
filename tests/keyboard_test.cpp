// Keyboard play: the arrows and Tab move the hover highlight, Return and Space click,
// and in a dialogue 1 to 9 choose the answers shown. A key does what the pointer does.
#include "Fixture.h"
#include "TownFixture.h"
#include "platform/Keys.h"

#include <functional>

namespace {

// A key with its modifiers.
struct Press {
  // Holds a named key or a plain character such as '1' alike. The modifiers default to none, so
  // {KeyTab} is a complete press.
  int Key;
  int Mods = ModNone;
};
const Press kShiftTab{KeyTab, ModShift};

// Enters the screen directly instead of clicking through the town, so no time passes and no button
// is highlighted at the start.
void InTavern(TForm1& f) {
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Tavern");
}
// Leaves the clock of a fresh game at 0, which is why the case that enters the Tavern can expect
// GameTime to be exactly 5.
void InTown(TForm1& f) {
  f.GameState = StateTown;
  f.LoadMenu("Town");
}
// Starts from the Tavern and sets ReturnState to the place menu, the state that the last case of
// the table expects once the dialogue has closed.
void InDialogue(TForm1& f) {
  InTavern(f);
  f.ReturnState = StatePlaceMenu;
  f.LoadDialogue("Ask");
}
void Keys(TForm1& f, const std::vector<Press>& keys) {
  for (const Press& p : keys) f.FormKeyDown(p.Key, p.Mods);
}

class Keyboard : public ::testing::Test {
protected:
  void SetUp() override {
    // In the dialogue below, nothing sets the flag NEVER, so the third answer stays hidden. The
    // closing section turns the answer's flag into a number: "red" adds 1 to attribute 9 and
    // "blue" adds 2. The last case of the table reads that 2 to show that the flag lived until the
    // closing.
    WriteTownData(dir);
    // A dialogue with a line to click through, then two answers and a hidden third.
    dir.Write("dial/Ask.txt", {"", "Smith", "Hello.", "%%",
                               "", "Smith", "Red or blue?", "", "Red.", "red", "", "Blue.", "blue",
                               "NEVER", "Green.", "green", "%%",
                               "red", "Smith", "You chose red.", "%%",
                               "blue", "Smith", "You chose blue.", "%%",
                               "==", "", "red", "9+1", "blue", "9+2", "=="});
    f.FormCreate();
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

// Runs a list of presses from a given screen and compares the state and the highlight afterwards.
// Tab wraps while the arrows do not: five Tabs over the four buttons end on 1, but Up from button
// 1 stays on 1. With no highlight, a forward key starts at 1 and a backward one at 4.
TEST_F(Keyboard, KeysMoveTheHighlightAndClickAsThePointerWould) {
  // The tavern's buttons stand in a column: Pray, Chat, DiceGame, Resume.
  struct Case {
    const char* why;
    void (*screen)(TForm1&);
    std::vector<Press> keys;
    // The highlight is a button's number counted from 1 in file order; 0 means none.
    int32_t state, hovered;
    // Optional further check. Calling an empty std::function throws, so the loop tests it first.
    std::function<bool(const TForm1&)> also = nullptr;
  } cases[] = {
      {"Tab hovers the first button", &InTavern, {{KeyTab}}, StatePlaceMenu, 1},
      {"Tab goes on in file order", &InTavern, {{KeyTab}, {KeyTab}, {KeyTab}}, StatePlaceMenu, 3},
      {"Tab goes round the end", &InTavern, {{KeyTab}, {KeyTab}, {KeyTab}, {KeyTab}, {KeyTab}},
       StatePlaceMenu, 1},
      {"Shift+Tab starts at the last", &InTavern, {kShiftTab}, StatePlaceMenu, 4},
      {"Shift+Tab goes back", &InTavern, {{KeyTab}, {KeyTab}, kShiftTab}, StatePlaceMenu, 1},
      {"Down starts at the first", &InTavern, {{KeyDown}}, StatePlaceMenu, 1},
      {"Up starts at the last", &InTavern, {{KeyUp}}, StatePlaceMenu, 4},
      {"Down goes down the column", &InTavern, {{KeyDown}, {KeyDown}}, StatePlaceMenu, 2},
      {"nothing right of the column", &InTavern, {{KeyDown}, {KeyRight}}, StatePlaceMenu, 1},
      {"nothing above the top", &InTavern, {{KeyDown}, {KeyUp}}, StatePlaceMenu, 1},
      {"Return without a highlight does nothing", &InTavern, {{KeyReturn}}, StatePlaceMenu, 0},
      {"Return prays", &InTavern, {{KeyTab}, {KeyReturn}}, StateActionResult, 0,
       [](const TForm1& f) { return f.Prayed; }},
      {"Space prays too", &InTavern, {{KeyTab}, {KeySpace}}, StateActionResult, 0},
      {"Return takes the result away, as any click does", &InTavern,
       {{KeyTab}, {KeyReturn}, {KeyReturn}}, StatePlaceMenu, 0},
      {"Return on Resume goes to the town", &InTavern, {kShiftTab, {KeyReturn}}, StateTown, 0},
      {"the town's place costs its five minutes", &InTown, {kShiftTab, {KeyReturn}}, StatePlaceMenu, 0,
       [](const TForm1& f) { return f.GameTime == 5 && f.CurrentMenu == "Tavern"; }},
      {"the town's cog opens the pause menu", &InTown, {{KeyTab}, {KeyReturn}}, StateMenu, 0,
       [](const TForm1& f) { return f.ReturnState == StateTown; }},
      {"Ctrl and Alt keys are the desktop's", &InTavern, {{KeyTab, ModCtrl}, {KeyDown, ModAlt}},
       StatePlaceMenu, 0},
      {"other letters do nothing", &InTavern, {{'x'}, {'1'}, {KeyHome}}, StatePlaceMenu, 0},
      {"Space goes on without answers", &InDialogue, {{KeySpace}}, StateDialogue, 0,
       [](const TForm1& f) { return f.LineSaid == "Red or blue?" && f.Resp.size() == 2; }},
      {"Return goes on without answers", &InDialogue, {{KeyReturn}}, StateDialogue, 0,
       [](const TForm1& f) { return f.LineSaid == "Red or blue?"; }},
      {"a number without answers does nothing", &InDialogue, {{'1'}}, StateDialogue, 0,
       [](const TForm1& f) { return f.LineSaid == "Hello."; }},
      {"1 chooses the first answer", &InDialogue, {{KeySpace}, {'1'}}, StateDialogue, 0,
       [](const TForm1& f) { return f.LineSaid == "You chose red."; }},
      {"2 chooses the second", &InDialogue, {{KeySpace}, {'2'}}, StateDialogue, 0,
       [](const TForm1& f) { return f.LineSaid == "You chose blue."; }},
      {"3 is no answer shown: the hidden one is not chosen", &InDialogue, {{KeySpace}, {'3'}},
       StateDialogue, 0, [](const TForm1& f) { return f.LineSaid == "Red or blue?" && f.DEff.empty(); }},
      {"Space with answers and none highlighted does nothing", &InDialogue, {{KeySpace}, {KeySpace}},
       StateDialogue, 0, [](const TForm1& f) { return f.LineSaid == "Red or blue?"; }},
      {"arrows walk the answers and Return chooses", &InDialogue,
       {{KeySpace}, {KeyDown}, {KeyDown}, {KeyReturn}}, StateDialogue, 0,
       [](const TForm1& f) { return f.LineSaid == "You chose blue."; }},
      {"the answer's flags reach the closing", &InDialogue, {{KeySpace}, {'2'}, {KeySpace}},
       StatePlaceMenu, 0, [](const TForm1& f) { return f.Attrib[9] == 2; }},
  };
  for (const Case& c : cases) {
    // A new game for each case keeps prayers, flags, attributes and the clock of one case out of
    // the next. The story folder can be shared because the cases write nothing to it.
    HeadlessGame fresh(dir.Path());
    TForm1& g = fresh.form;
    g.FormCreate();
    c.screen(g);
    Keys(g, c.keys);
    EXPECT_EQ(g.GameState, c.state) << c.why;
    EXPECT_EQ(g.BAct, c.hovered) << c.why;
    if (c.also) {
      EXPECT_TRUE(c.also(g)) << c.why;
    }
  }
}

// Records the outline drawn when the pointer enters Pray, then expects the very same drawing call
// from Tab. Comparing the logged text covers the place of the outline as well as its presence.
TEST_F(Keyboard, TheKeyboardsHighlightIsTheHoverOutline) {
  InTavern(f);
  const CA& pray = f.BCoor[0];
  game.canvas.Log.clear();
  // Aims at the middle of the button. Edges are fractions of the surface, at indices 1 to 4 as
  // left, top, right and bottom, so the mean of 1 and 3 times W gives x.
  f.Image1MouseMove(static_cast<int>((pray[1] + pray[3]) / 2 * f.W), static_cast<int>((pray[2] + pray[4]) / 2 * f.H));
  const std::vector<std::string> byPointer = game.canvas.Find("Rectangle");
  ASSERT_EQ(byPointer.size(), 1u);

  // Without this move Pray would still be highlighted, and Tab would go on to button 2 instead of
  // outlining Pray again.
  f.Image1MouseMove(0, f.H - 1);  // off every button
  ASSERT_EQ(f.BAct, 0);
  game.canvas.Log.clear();
  f.FormKeyDown(KeyTab, ModNone);
  EXPECT_EQ(game.canvas.Find("Rectangle"), byPointer);
}

// The lower right button starts at 0.7 and its neighbour at 0.6, so the arrows must accept a
// button that is not exactly level: Down from 2 gives 4, and Left from 4 gives 3.
TEST_F(Keyboard, ArrowsGoToTheNearestButtonThatWay) {
  // Four buttons in a square, the bottom-right one a little lower.
  dir.Write("txts/Square.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "TopLeft"), Button(0.6, 0.1, 0.7, 0.2, "TopRight"),
                                     Button(0.1, 0.6, 0.2, 0.7, "BottomLeft"),
                                     Button(0.6, 0.7, 0.7, 0.8, "BottomRight")}));
  dir.Picture("images/Square.jpg", 1, 2, 3);
  struct Case {
    std::vector<Press> keys;
    int32_t hovered;
  } cases[] = {
      {{{KeyRight}}, 1},                      // from none: the first
      {{{KeyRight}, {KeyRight}}, 2},
      {{{KeyRight}, {KeyDown}}, 3},
      {{{KeyRight}, {KeyRight}, {KeyDown}}, 4},
      {{{KeyRight}, {KeyRight}, {KeyDown}, {KeyLeft}}, 3},
      {{{KeyLeft}, {KeyUp}}, 2},              // from none: the last
      {{{KeyLeft}, {KeyUp}, {KeyUp}}, 2},     // nothing above the top row
  };
  for (const Case& c : cases) {
    f.GameState = StateMenu;
    // Loading the menu again starts the case without a highlight, which the first press of each
    // list counts on.
    f.LoadMenu("Square");
    Keys(f, c.keys);
    EXPECT_EQ(f.BAct, c.hovered) << "after " << c.keys.size() << " keys";
  }
}

// Numbers 1, 2 and 4 drop out. The first has left and right both at 0.5, the second lies inside
// the third, which comes later in the file and covers it, and the fourth begins at 1.2, past the
// right edge. Tab is left with 3 and 5, so four presses go round twice.
TEST_F(Keyboard, ButtonsThePointerCannotHoverAreSkipped) {
  // An empty rectangle, one wholly under the button after it, and one off the surface.
  dir.Write("txts/Odd.txt", Join({Button(0.5, 0.5, 0.5, 0.6, "Empty"), Button(0.1, 0.1, 0.2, 0.2, "Covered"),
                                  Button(0.05, 0.05, 0.25, 0.25, "Cover"), Button(1.2, 0.1, 1.4, 0.2, "Off"),
                                  Button(0.6, 0.6, 0.7, 0.7, "Plain")}));
  dir.Picture("images/Odd.jpg", 1, 2, 3);
  f.GameState = StateMenu;
  f.LoadMenu("Odd");
  std::vector<int32_t> seen;
  for (int i = 0; i < 4; ++i) {
    f.FormKeyDown(KeyTab, ModNone);
    seen.push_back(f.BAct);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{3, 5, 3, 5}));
  f.FormKeyDown(KeyUp, ModNone);  // from "Plain": "Cover" is up and left
  EXPECT_EQ(f.BAct, 3);
}

TEST_F(Keyboard, NoHighlightMovesWhereNoneIsShown) {
  InTavern(f);
  f.GameState = StateDiceGame;
  f.LoadMenu("DiceGame");
  // An enabled Timer3 stands for the rolling round; the same key works again as soon as the timer
  // is off.
  f.Timer3.SetEnabled(true);  // a round is rolling: the table shows no highlight
  f.FormKeyDown(KeyTab, ModNone);
  EXPECT_EQ(f.BAct, 0);
  f.Timer3.SetEnabled(false);
  f.FormKeyDown(KeyTab, ModNone);
  EXPECT_EQ(f.BAct, 1);
  f.GameState = StateCredits;
  // Button 1 is still highlighted from the dice table, so it is cleared by hand; otherwise the
  // check below could not tell whether Tab had moved anything.
  f.BAct = 0;
  f.FormKeyDown(KeyTab, ModNone);
  EXPECT_EQ(f.BAct, 0) << "the credits have no buttons to hover";
}

// The highlight from Tab must not change what Escape does: the first press opens the pause menu
// from the town, and the second, from that menu, asks one question. Asking alone does not close
// the game.
TEST_F(Keyboard, EscapeKeepsItsMeaning) {
  InTown(f);
  f.FormKeyDown(KeyTab, ModNone);
  f.FormKeyDown(KeyEscape, ModNone);
  EXPECT_EQ(f.GameState, StateMenu) << "the pause menu";
  f.FormKeyDown(KeyEscape, ModNone);
  EXPECT_EQ(game.dialogs.Questions.size(), 1u) << "anywhere else: the exit question";
  EXPECT_FALSE(f.Closed);
}

}  // namespace
