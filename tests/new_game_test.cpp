// A new game: the starting town, the two openings picked from their lists, and
// the chain from the "NewGame" button to the town.
#include "TownFixture.h"
#include "platform/GameError.h"

#include <filesystem>

namespace {

// Writes small opening lists, queues the draws and checks the form's state after NewGame(true) and
// after the clicks that follow. The first opening comes from SMaster.txt, which also holds the
// starting attributes; when it ends, the second is drawn from EMaster.txt and returns to the town.
// Each draw takes one queued number as an index from 0 into the names. The last test spoils one
// input at a time and expects state, attributes and pictures to stay as they were.
const std::vector<std::string> kStart = {"40", "6", "9", "21", "68", "45", "35", "30", "20", "1", "-7"};
const AT kStartTown = {40, 6, 9, 21, 68, 45, 35, 30, 20, 1, -7};

class NewGame : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    std::vector<std::string> opening = kStart;
    for (const char* line : {"3", "Gate", "Hall", "Tavern", "notes below the names are never read"})
      opening.push_back(line);
    dir.Write("dial/NewGame/SMaster.txt", opening);
    dir.Write("dial/NewGame/EMaster.txt", {"2", "Letter", "Purse"});
    for (const char* name : {"Gate", "Hall", "Tavern", "Letter", "Purse"})
      dir.Write(std::string("dial/NewGame/") + name + ".txt", OneLineDialogue(name, "Welcome.", ""));
    f.FormCreate();
    f.Volume = 70;
    f.SoundMode = false;
  }
  void ClickAnywhere() { f.Image1MouseDown(1, 1); }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(NewGame, SetsUpTheTownAndPlaysTheDrawnOpening) {
  const char* names[] = {"Gate", "Hall", "Tavern"};
  for (int draw = 0; draw < 3; ++draw) {
    SCOPED_TRACE(names[draw]);
    // Whatever a loaded game held is replaced.
    f.Attrib = {};
    f.PEff = {"old flag"};
    f.GameTime = 9999;
    f.DaysPassed = 7;
    f.DiceMoney = 0;
    f.Prayed = f.AttendedMass = true;
    f.PauseMenu = "MainMenu";
    game.random.Push(draw);
    f.NewGame(true);
    EXPECT_EQ(f.Attrib, kStartTown);
    EXPECT_TRUE(f.PEff.empty());
    EXPECT_EQ(f.GameState, StateDialogue);
    // The return state holds what follows the dialogue: StateIntro leads to the second opening,
    // which itself returns to StateTown.
    EXPECT_EQ(f.ReturnState, StateIntro);
    EXPECT_EQ(f.Speaker, names[draw]);
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_EQ(f.CurrentMenu, "Town");
    EXPECT_EQ(f.PauseMenu, "GameMenu");
    EXPECT_EQ(f.GameTime, 0);
    EXPECT_EQ(f.DaysPassed, 1);
    EXPECT_EQ(f.DiceMoney, 5);
    EXPECT_FALSE(f.Prayed);
    EXPECT_FALSE(f.AttendedMass);
    EXPECT_FALSE(f.SkyImage.Empty());
    EXPECT_FALSE(f.TownImg.Empty());
    EXPECT_TRUE(f.TownImg.Transparent());
    EXPECT_FALSE(f.SkyImage.Transparent());
    EXPECT_FALSE(f.CoinImg.Empty());
    EXPECT_FALSE(f.OptionsImg.Empty());
    // Volume and sound mode are not part of the game being replaced, so they keep what SetUp
    // chose.
    EXPECT_EQ(f.Volume, 70);
    EXPECT_FALSE(f.SoundMode);
  }
}

TEST_F(NewGame, TheButtonLeadsThroughBothOpeningsToTheTown) {
  f.BAct = 1;  // the main menu's "NewGame"
  game.random.Push(2);
  ClickAnywhere();
  EXPECT_EQ(f.Speaker, "Tavern");
  game.random.Push(1);
  ClickAnywhere();  // the opening ends: the second one is drawn
  EXPECT_EQ(f.GameState, StateDialogue);
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_EQ(f.Speaker, "Purse");
  ClickAnywhere();
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "Town");
  EXPECT_EQ(f.BTarg, (BTA{"GameMenu", "Tavern"}));
}

TEST_F(NewGame, EmptyOpeningsLeadStraightToTheTown) {
  // An opening with no lines is passed over: draw 1 takes Hall, draw 0 takes Letter, and both
  // numbers are used up on the way to the town.
  dir.Write("dial/NewGame/Hall.txt", {});
  dir.Write("dial/NewGame/Letter.txt", {});
  game.random.Push(1);
  game.random.Push(0);
  f.NewGame(true);
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.ReturnState, StateTown);
  EXPECT_EQ(f.CurrentMenu, "Town");
  EXPECT_EQ(game.random.Left(), 0u);
}

TEST_F(NewGame, ABrokenListPictureOrOpeningLeavesTheMenuAsItWas) {
  struct Case {
    const char* label;
    std::function<void()> spoil;
    std::string message;
  } cases[] = {
      {"an attribute that is not a number",
       [&] {
         std::vector<std::string> lines = kStart;
         lines[4] = "sixty";
         dir.Write("dial/NewGame/SMaster.txt", lines);
       },
       "SMaster.txt:5:"},
      {"a count that is not a number",
       [&] {
         std::vector<std::string> lines = kStart;
         lines.push_back("three");
         dir.Write("dial/NewGame/SMaster.txt", lines);
       },
       "SMaster.txt:12:"},
      {"a missing town picture", [&] { std::filesystem::remove(dir.Path() + "/images/cog.png"); }, "cog.png"},
      {"a count beyond the names",
       [&] {
         std::vector<std::string> lines = kStart;
         for (const char* l : {"5", "Gate"}) lines.push_back(l);
         dir.Write("dial/NewGame/SMaster.txt", lines);
         // Draw 4 asks for the fifth of five promised names while the file ends after Gate, so the
         // name is empty and the path becomes dial/NewGame/.txt.
         game.random.Push(4);
       },
       "dial/NewGame/.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // SetUp writes the files again and repeats FormCreate, so a case does not inherit the spoiled
    // list or the removed picture of the one before.
    SetUp();
    c.spoil();
    f.Attrib = {1, 2, 3};
    try {
      f.NewGame(true);
      ADD_FAILURE() << "the new game started";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_EQ(f.GameState, StateMenu);
    EXPECT_EQ(f.Attrib, (AT{1, 2, 3}));
    EXPECT_FALSE(f.Timer1.Enabled());
    // Pictures read before the failure must not be kept either.
    EXPECT_TRUE(f.SkyImage.Empty());
  }
}

}  // namespace
