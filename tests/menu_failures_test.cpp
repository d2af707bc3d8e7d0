// A menu that cannot be read must not leave the game half way between two screens: the
// screen the click or key came from stays as it was, with its clock and its buttons,
// and a mended file works at the next try.
#include "TownFixture.h"
#include "platform/GameError.h"

#include <algorithm>
#include <functional>

namespace {

// Hovers and clicks the button with this target.
void ClickTarget(TForm1& f, const std::string& target) {
  auto it = std::find(f.BTarg.begin(), f.BTarg.end(), target);
  ASSERT_NE(it, f.BTarg.end()) << target;
  const CA& r = f.BCoor[static_cast<size_t>(it - f.BTarg.begin())];
  const int x = static_cast<int>((r[1] + r[3]) / 2 * f.W), y = static_cast<int>((r[2] + r[4]) / 2 * f.H);
  f.Image1MouseMove(x, y);
  f.Image1MouseDown(x, y);
}

struct Case {
  const char* name;
  const char* broken;                          // the menu whose button file is broken
  std::function<void(TForm1&)> showScreen;     // the screen the game is on
  std::function<void(TForm1&)> leave;          // the click or key that leads away
};

TEST(MenuFailures, AFailedMenuLoadLeavesTheScreenItCameFromAsItWas) {
  const Case cases[] = {
      {"a place from the town", "Tavern", [](TForm1& f) { ShowTownOnDayOne(f); },
       [](TForm1& f) { ClickTarget(f, "Tavern"); }},
      {"the pause menu by Escape", "GameMenu",
       [](TForm1& f) {
         ShowTownOnDayOne(f);
         f.PauseMenu = "GameMenu";
       },
       [](TForm1& f) {
         char escape = 27;
         f.FormKeyPress(escape);
       }},
      {"the save menu from the pause menu", "SaveMenu",
       [](TForm1& f) {
         ShowTownOnDayOne(f);
         f.GameState = StateMenu;
         f.ReturnState = StateTown;
         f.LineSaid = "The game has been saved to Save1";
         f.LoadMenu("GameMenu");
       },
       [](TForm1& f) { ClickTarget(f, "SaveMenu"); }},
      {"the dice table from a place", "DiceGame",
       [](TForm1& f) {
         ShowTownOnDayOne(f);
         f.GameState = StatePlaceMenu;
         f.LoadMenu("Tavern");
       },
       [](TForm1& f) { ClickTarget(f, "DiceGame"); }},
      {"the town from a place", "Town",
       [](TForm1& f) {
         ShowTownOnDayOne(f);
         f.GameState = StatePlaceMenu;
         f.LoadMenu("Tavern");
       },
       [](TForm1& f) { ClickTarget(f, "Resume"); }},
      {"the town from a place by Escape, with the step back", "Town",
       [](TForm1& f) {
         ShowTownOnDayOne(f);
         f.Story.EscapeGoesBack = true;
         f.GameState = StatePlaceMenu;
         f.LoadMenu("Tavern");
       },
       [](TForm1& f) {
         char escape = 27;
         f.FormKeyPress(escape);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    WriteTownData(dir);
    HeadlessGame game(dir.Path());
    TForm1& f = game.form;
    f.FormCreate();
    f.Timer1.SetEnabled(true);
    c.showScreen(f);
    const std::string good = dir.Read(std::string("txts/") + c.broken + ".txt");
    dir.Write(std::string("txts/") + c.broken + ".txt", {"0.6x", "0.1", "0.2", "0.2", "Resume", ""});
    const int32_t state = f.GameState, returnState = f.ReturnState, time = f.GameTime;
    const std::string menu = f.CurrentMenu, line = f.LineSaid;
    const BTA targets = f.BTarg;

    EXPECT_THROW(c.leave(f), GameError);
    EXPECT_EQ(f.GameState, state);
    EXPECT_EQ(f.ReturnState, returnState);
    EXPECT_EQ(f.GameTime, time) << "entering a place that cannot open costs no time";
    EXPECT_EQ(f.CurrentMenu, menu);
    EXPECT_EQ(f.LineSaid, line);
    EXPECT_EQ(f.BTarg, targets);
    if (state == StateTown) {
      f.Timer1Timer();
      EXPECT_EQ(f.GameTime, time + 1) << "the clock runs on in the town";
    }

    dir.WriteRaw(std::string("txts/") + c.broken + ".txt", good);  // mended
    c.leave(f);
    EXPECT_EQ(f.CurrentMenu, c.broken) << "the mended file opens";
  }
}

}  // namespace
