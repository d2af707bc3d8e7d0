// Faults players met: a day's notice over a loaded game, a report written in the
// wrong face after a panel, plates a click behind, and slots called by inner names.
#include "TownFixture.h"
#include "overlay/TownPanels.h"

#include <algorithm>

namespace {

class ControlFaults : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    WriteOneLineOpenings(dir);
    f.FormCreate();
    ShowTownOnDayOne(f);
  }
  // A notice of day one's end, as the settlement leaves it, still due on screen.
  void ShowDayNotice() {
    f.DayNotice = {"The treasury gained 5 coins."};
    f.DayNoticeDay = 1;
    f.DayNoticeUntil = f.GameTime + kDayNoticeMinutes;
  }
  bool Logged(const std::string& text) const {
    return std::any_of(game.canvas.Log.begin(), game.canvas.Log.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(ControlFaults, ALoadOrANewGameClearsTheDayNotice) {
  dir.Picture("images/Clock.png", 200, 170, 120);
  f.ClockLooked = false;  // looked for, and missed, when the town was first shown
  f.SaveGame(1);
  for (const char* how : {"load", "new game"}) {
    ShowDayNotice();
    if (std::string(how) == "load") {
      f.LoadGame(1);
    } else {
      f.NewGame(true);
      f.Image1MouseDown(0, 0);  // through both openings to the town
      f.Image1MouseDown(0, 0);
    }
    ASSERT_EQ(f.GameState, StateTown) << how;
    game.canvas.Log.clear();
    f.Redraw();
    EXPECT_FALSE(Logged("The end of day")) << "a " << how << " shows another game's notice";
  }
}

TEST_F(ControlFaults, AReportAfterTheDayNoticeIsWrittenInTheStoryFace) {
  dir.Picture("images/Clock.png", 200, 170, 120);
  f.ClockLooked = false;  // looked for, and missed, when the town was first shown
  ShowDayNotice();
  f.Redraw();  // the town with its notice, in the plain face
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Tavern");
  game.canvas.Log.clear();
  f.LoadAction("Pray");
  const std::vector<std::string> report = game.canvas.Find("TextRect");
  ASSERT_FALSE(report.empty());
  EXPECT_NE(report[0].find("Blackadder ITC"), std::string::npos) << report[0];
}

TEST_F(ControlFaults, TheVolumePlateShowsTheNewValueAtOnce) {
  dir.Picture("images/MenuPlate.png", 230, 220, 190);
  f.MenuPlateLooked = false;
  dir.Write("txts/Options.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Volume+"), Button(0.1, 0.3, 0.2, 0.4, "TurnSound")}));
  f.GameState = StateMenu;
  f.LoadMenu("Options");
  for (int k : {1, 2}) {
    f.HoverButton(k);
    game.canvas.Log.clear();
    f.Image1MouseDown(0, 0);
  }
  EXPECT_TRUE(Logged("Music off")) << "the switch's plate";
  f.HoverButton(1);
  game.canvas.Log.clear();
  f.Image1MouseDown(0, 0);
  EXPECT_TRUE(Logged("Volume 70 of 100")) << "the plate lags a click";
}

TEST_F(ControlFaults, TheSaveMenuNamesTheSlotAsItsButtonDoes) {
  dir.Write("txts/SaveMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Save1", "First Ledger")}));
  game.dialogs.AnswerYes = true;  // save over the slot when asked
  for (bool plates : {false, true}) {
    if (plates) {
      dir.Picture("images/MenuPlate.png", 230, 220, 190);
      f.MenuPlateLooked = false;
    }
    f.GameState = StateSubMenu;
    f.LoadMenu("SaveMenu");
    f.HoverButton(1);
    f.Image1MouseDown(0, 0);
    EXPECT_EQ(f.LineSaid, plates ? "The game has been saved to First Ledger" : "The game has been saved to Save1");
  }
  // With the plates, saving over the slot asks in the slot's own words too.
  f.Attrib[0] += 1;
  f.Image1MouseDown(0, 0);
  ASSERT_FALSE(game.dialogs.Questions.empty());
  EXPECT_EQ(game.dialogs.Questions.back().rfind("Save: First Ledger holds a game", 0), 0u)
      << game.dialogs.Questions.back();
}

}  // namespace
