// What the save and load menus tell before a click, and the questions that guard saved
// play: the slot's summary read without loading it, the plates beside the buttons, the
// question before a save goes over a game and the one before unsaved play is left.
#include "Fixture.h"
#include "TownFixture.h"
#include "game/SaveQuestions.h"
#include "game/SlotSummary.h"
#include "overlay/MenuPlates.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// Day 3 at 00:50 (game time 2930), 12 coins in the treasury.
const std::vector<std::string> kGoodSlot = {"GameMenu", "met the smith", "%%", "2930", "3", "7", "-1", "0",
                                            "12", "6", "10", "20", "70", "50", "30", "50", "40", "2", "9"};

std::vector<std::string> With(std::vector<std::string> lines, size_t index, const std::string& text) {
  lines.at(index) = text;
  return lines;
}

TEST(SlotSummaries, ReadWithoutLoadingEmptyGoodOrBroken) {
  // Only the menu and one flag are kept, so the reader meets the end of the file before any "%%".
  std::vector<std::string> noEnd(kGoodSlot.begin(), kGoodSlot.begin() + 2);  // the flags never end
  struct Case {
    const char* name;
    std::vector<std::string> lines;  // none: no file at all
    SlotSummary::Kind kind;
    std::string problem;  // part of the reason a broken slot gives
  } cases[] = {
      {"no file", {}, SlotSummary::Kind::Empty, ""},
      {"a saved game", kGoodSlot, SlotSummary::Kind::Game, ""},
      {"a day that is no number", With(kGoodSlot, 4, "three"), SlotSummary::Kind::Broken,
       "line 5: expected the day (a whole number): \"three\""},
      {"a Boolean that is no Boolean", With(kGoodSlot, 6, "yes"), SlotSummary::Kind::Broken, "line 7:"},
      {"flags without their end", noEnd, SlotSummary::Kind::Broken, "do not end with"},
      {"an attribute missing", std::vector<std::string>(kGoodSlot.begin(), kGoodSlot.end() - 1),
       SlotSummary::Kind::Broken, "line 19:"},
  };
  // A new folder for each case, so a slot written by one cannot be found by the next.
  for (const Case& c : cases) {
    TempDir dir;
    // No lines means no file is written, which is how the first case gets its empty slot.
    if (!c.lines.empty()) dir.Write("saves/SaveSlot1.txt", c.lines);
    SlotSummary s = ReadSlotSummary(dir.Path() + "/saves/SaveSlot1.txt");
    EXPECT_EQ(s.What, c.kind) << c.name;
    // Cases without a problem text pass here by themselves, since an empty string is found in
    // every string; for them the kind checked above is what counts.
    EXPECT_NE(s.Problem.find(c.problem), std::string::npos) << c.name << ": " << s.Problem;
    EXPECT_EQ(s.Problem.find(dir.Path()), std::string::npos) << c.name << ": the plate has no room for the folder";
    if (c.kind == SlotSummary::Kind::Game) {
      EXPECT_EQ(s.DaysPassed, 3);
      EXPECT_EQ(s.GameTime, 2930);
      EXPECT_EQ(s.Coins, 12);
      EXPECT_GT(s.SavedAt, 0);
    }
  }
}

// Something does stand at the slot's path, so calling the slot empty would promise a place that a
// save cannot use.
TEST(SlotSummaries, AFolderInTheSlotsPlaceIsBrokenNotEmpty) {
  TempDir dir;
  std::filesystem::create_directories(dir.Path() + "/saves/SaveSlot2.txt");
  EXPECT_EQ(ReadSlotSummary(dir.Path() + "/saves/SaveSlot2.txt").What, SlotSummary::Kind::Broken);
}

TEST(SlotSummaries, InWords) {
  std::tm saved{};
  // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
  saved.tm_year = 2026 - 1900;
  saved.tm_mon = 11;
  saved.tm_mday = 14;
  saved.tm_hour = 13;
  saved.tm_min = 5;
  // 2930 minutes are two full days (2880) and 50 minutes, hence day 3 at 00:50. One coin tests the
  // singular. SavedAt is 0, yet the text shows the time passed as the second argument, so the
  // result does not depend on the time zone of the machine.
  SlotSummary game{SlotSummary::Kind::Game, 2930, 3, 1, 0, ""};
  EXPECT_EQ(DescribeSlot(game, saved), (std::vector<std::string>{"Day 3, 00:50, 1 coin", "Saved 14 Dec 2026 13:05"}));
  game.Coins = -40;
  EXPECT_EQ(DescribeSlot(game, saved)[0], "Day 3, 00:50, -40 coins");
  EXPECT_EQ(DescribeSlot(SlotSummary{}, saved), std::vector<std::string>{"Empty"});
  SlotSummary broken{SlotSummary::Kind::Broken, 0, 0, 0, 0, "line 5: expected the day"};
  EXPECT_EQ(DescribeSlot(broken, saved), (std::vector<std::string>{"Cannot be read", "line 5: expected the day"}));
}

TEST(MenuPlates, BesideTheButtonWhereThereIsRoom) {
  // With these sizes the first button covers 100 to 300 across, and its plate starts 10 pixels
  // further on and is 300 wide. The second ends at 900, where 910 + 300 would pass 1000, so the
  // plate goes left, from 290 to 590. The third has room on neither side (810 + 300 and 190 - 300
  // both leave the screen), so the plate covers the lower half of the button at the button's own
  // width.
  const int W = 1000, H = 500;
  struct Case {
    const char* name;
    CA button;
    TRect plate;
  } cases[] = {
      {"room on the right", CA{{0, 0.1, 0.2, 0.3, 0.3}}, {310, 100, 610, 150}},
      {"only room on the left", CA{{0, 0.6, 0.2, 0.9, 0.3}}, {290, 100, 590, 150}},
      {"no room beside it", CA{{0, 0.2, 0.2, 0.8, 0.3}}, {200, 125, 800, 150}},
  };
  for (const Case& c : cases) {
    TRect r = PlateBeside(c.button, W, H);
    EXPECT_EQ(std::tie(r.Left, r.Top, r.Right, r.Bottom),
              std::tie(c.plate.Left, c.plate.Top, c.plate.Right, c.plate.Bottom))
        << c.name;
  }
}

// A game loaded from slot 1 of the small town, in the town, with the menus' buttons
// a player needs to leave, save and change the sound.
// One text the canvas wrote: "TextRect L,T,R,B at X,Y DejaVu Serif SIZE TEXT".
struct WrittenText {
  int left = 0, top = 0, right = 0, bottom = 0, x = 0, y = 0, size = 0;
  std::string words;
};

// The text of a canvas line, or false when the line is not a plain face's TextRect.
bool ReadWrittenText(const std::string& line, WrittenText& t) {
  if (std::sscanf(line.c_str(), "TextRect %d,%d,%d,%d at %d,%d", &t.left, &t.top, &t.right, &t.bottom, &t.x,
                  &t.y) != 6)
    return false;
  const size_t face = line.find("DejaVu Serif ");
  if (face == std::string::npos) return false;
  t.size = std::atoi(line.c_str() + face + 13);
  t.words = line.substr(line.find(' ', face + 13) + 1);
  return true;
}

class SaveComforts : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    dir.Write("txts/GameMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Resume"), Button(0.1, 0.3, 0.2, 0.4, "SaveMenu"),
                                         Button(0.1, 0.5, 0.2, 0.6, "MainMenu"),
                                         Button(0.1, 0.7, 0.2, 0.8, "ExitGame"), Button(0.3, 0.1, 0.4, 0.2, "Load1"),
                                         Button(0.3, 0.3, 0.4, 0.4, "Load2"), Button(0.3, 0.5, 0.4, 0.6, "NewGame")}));
    dir.Write("txts/SaveMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Save1"), Button(0.1, 0.3, 0.2, 0.4, "Save2"),
                                         Button(0.1, 0.7, 0.2, 0.8, "PauseMenu")}));
    dir.Write("txts/Options.txt", Join({Button(0.4, 0.1, 0.6, 0.2, "TurnSound"), Button(0.4, 0.3, 0.6, 0.4, "Volume+"),
                                        Button(0.4, 0.5, 0.6, 0.6, "Volume-")}));
    dir.Write("saves/SaveSlot1.txt", kGoodSlot);
    f.FormCreate();
    f.DaysPassed = 1;  // as a new game starts it
  }
  void OptIn() {
    dir.Picture("images/MenuPlate.png", 230, 210, 160, 30, 10);
    f.MenuPlateLooked = false;  // looked for once, and the menu was shown before it was there
  }
  void LoadSlot1AndPause() {
    f.LoadGame(1);
    f.Timer1Timer();  // a minute of play
    f.ReturnState = StateTown;
    f.GameState = StateMenu;
    f.LoadMenu("GameMenu");
  }
  void Click(const std::string& target) {
    auto it = std::find(f.BTarg.begin(), f.BTarg.end(), target);
    ASSERT_NE(it, f.BTarg.end()) << "no button " << target << " in " << f.CurrentMenu;
    const CA& r = f.BCoor[it - f.BTarg.begin()];
    f.Image1MouseMove(static_cast<int>((r[1] + r[3]) / 2 * f.W), static_cast<int>((r[2] + r[4]) / 2 * f.H));
    f.Image1MouseDown(0, 0);
  }
  // The texts the current screen writes.
  std::vector<std::string> Written() {
    game.canvas.Log.clear();
    f.Redraw();
    return game.canvas.Find("TextRect");
  }
  bool Says(const std::string& words) {
    std::vector<std::string> text = Written();
    return std::any_of(text.begin(), text.end(), [&](const std::string& l) { return l.find(words) != std::string::npos; });
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

// Saves kept elsewhere than the data folder would keep them are said on the load and
// save menus, with or without the plates, and nowhere else.
TEST_F(SaveComforts, TheLoadAndSaveMenusSayWhereTheSavesGoWhenTheyAreElsewhere) {
  f.GameState = StateSubMenu;
  f.LoadMenu("SaveMenu");
  EXPECT_FALSE(Says("Saves are kept in")) << "the saves are where they always are";
  f.SavesPlaceShown = "Saves are kept in /home/reeve/.local/share/vellmoor/saves";
  for (const char* menu : {"SaveMenu", "LoadMenu"}) {
    SCOPED_TRACE(menu);
    f.LoadMenu(menu);
    EXPECT_TRUE(Says("Saves are kept in /home/reeve/.local/share/vellmoor/saves"));
  }
  f.LoadMenu("Options");
  EXPECT_FALSE(Says("Saves are kept in"));
}

TEST_F(SaveComforts, WithoutThePlatePictureTheMenusAndTheirButtonsAreAsBefore) {
  LoadSlot1AndPause();
  Click("SaveMenu");
  EXPECT_FALSE(Says("Day ")) << "no plate";
  Click("Save1");  // over a game, without a question
  EXPECT_TRUE(game.dialogs.Questions.empty());
  EXPECT_EQ(f.LineSaid, "The game has been saved to Save1");
  // The save has just made the play safe to leave, so another tick in the town is needed before
  // leaving can lose anything.
  f.GameState = StateTown;
  f.Timer1Timer();
  f.GameState = StateMenu;
  f.LoadMenu("GameMenu");
  Click("ExitGame");  // unsaved play, left without a question
  EXPECT_TRUE(game.dialogs.Questions.empty());
  EXPECT_TRUE(f.Closed);
}

TEST_F(SaveComforts, EachSlotButtonSaysWhatItsSlotHolds) {
  OptIn();
  // The flags end at once, and "late" stands where the game time belongs, which makes this slot a
  // broken one.
  dir.WriteRaw("saves/SaveSlot2.txt", "GameMenu\r\n%%\r\nlate\r\n");
  f.GameState = StateSubMenu;
  f.LoadMenu("SaveMenu");
  game.canvas.FontName = "Blackadder ITC";  // the face the menu's own message is written in
  std::vector<std::string> text = Written();
  EXPECT_EQ(game.canvas.FontName, "Blackadder ITC") << "the plates leave the menu's face as it was";
  // The menu's third button leads back to the pause menu and has no slot, so it adds no text and
  // no plate.
  ASSERT_EQ(text.size(), 4u) << "slot 1 has two lines, slot 2 two";
  EXPECT_NE(text[0].find("Day 3, 00:50, 12 coins"), std::string::npos) << text[0];
  EXPECT_NE(text[1].find("Saved "), std::string::npos) << text[1];
  EXPECT_NE(text[2].find("Cannot be read"), std::string::npos) << text[2];
  EXPECT_EQ(game.canvas.Find("StretchDraw").size(), 3u) << "the background and a plate for each slot";
  std::filesystem::remove(dir.Path() + "/saves/SaveSlot2.txt");
  EXPECT_TRUE(Says("Empty")) << "read again at each repaint";
  f.Attrib[0] = 77;
  f.SaveGame(1);  // slot 1 rewritten: its plate follows
  EXPECT_TRUE(Says("77 coins"));
}

// A slot far into the game with a fortune of coins says more than the plate was sized
// for: the text is made smaller to fit, not cut off at the plate's edge.
TEST_F(SaveComforts, APlateFitsTheTextOfAHugeSlot) {
  OptIn();
  dir.Write("saves/SaveSlot1.txt", With(With(With(kGoodSlot, 3, "2015998610"), 4, "1400000"), 8, "-2147483648"));
  f.GameState = StateSubMenu;
  f.LoadMenu("SaveMenu");
  std::vector<std::string> text = Written();
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text[0].find("Day 1400000, 00:50, -2147483648 coins"), std::string::npos) << text[0];
  for (const std::string& line : text) {
    WrittenText t;
    ASSERT_TRUE(ReadWrittenText(line, t)) << line;
    game.canvas.FontSize = t.size;
    EXPECT_LE(t.x + game.canvas.TextWidth(t.words), t.right) << line;
  }
}

// At every text size each line of a plate is written in a box as tall as its face's
// line (the descender of the "g" of "Large text" included), and the box lies on the
// plate: one line (the options) and two (a slot).
TEST_F(SaveComforts, APlatesLinesHaveRoomForTheirDescendersAtEveryTextSize) {
  OptIn();
  dir.Write("txts/Options.txt", Join({Button(0.4, 0.1, 0.6, 0.16, "TextSize"), Button(0.4, 0.3, 0.6, 0.36, "Save1")}));
  for (int32_t step = 0; step <= 2; ++step) {
    SCOPED_TRACE("text step " + std::to_string(step));
    f.TextStep = step;
    f.LoadMenu("Options");
    const std::vector<std::string> text = Written();
    ASSERT_EQ(text.size(), 3u);  // "... text", and the slot's two lines
    for (const std::string& line : text) {
      WrittenText t;
      ASSERT_TRUE(ReadWrittenText(line, t)) << line;
      game.canvas.FontSize = t.size;
      EXPECT_GE(t.bottom - t.y, game.canvas.TextHeight(1 << 20, "Hg")) << "the line is cut: " << line;
      bool onAPlate = false;
      for (const CA& button : f.BCoor) {
        const TRect plate = PlateBeside(button, f.W, f.H);
        onAPlate = onAPlate || (plate.Top <= t.top && t.bottom <= plate.Bottom);
      }
      EXPECT_TRUE(onAPlate) << "the line leaves its plate: " << line;
    }
  }
}

// The volume starts at 50 and one click on "Volume-" takes 10 off. Both plates are checked again
// after the clicks, so they must be made from the current settings.
TEST_F(SaveComforts, TheOptionsPlatesFollowTheSwitchAndTheVolume) {
  OptIn();
  f.LoadMenu("Options");
  EXPECT_TRUE(Says("Music on"));
  EXPECT_TRUE(Says("Volume 50 of 100"));
  Click("TurnSound");
  Click("Volume-");
  EXPECT_TRUE(Says("Music off"));
  EXPECT_TRUE(Says("Volume 40 of 100"));
  EXPECT_EQ(Written().size(), 2u) << "the volume is told once, beside the first volume button";
}

TEST_F(SaveComforts, SavingOverAGameAsksFirst) {
  OptIn();
  LoadSlot1AndPause();
  Click("SaveMenu");
  const std::string before = dir.Read("saves/SaveSlot1.txt");

  // The refusal comes first, while the slot still holds the game that was loaded, so the file can
  // be compared whole.
  game.dialogs.AnswerYes = false;
  Click("Save1");
  ASSERT_EQ(game.dialogs.Questions.size(), 1u);
  EXPECT_NE(game.dialogs.Questions[0].find("Slot 1 holds a game: Day 3, 00:50, 12 coins"), std::string::npos)
      << game.dialogs.Questions[0];
  EXPECT_EQ(dir.Read("saves/SaveSlot1.txt"), before) << "No keeps the slot";
  EXPECT_EQ(f.LineSaid, "");

  game.dialogs.AnswerYes = true;
  Click("Save1");
  // The minute played since the load is in the new file, so it cannot equal the old one.
  EXPECT_NE(dir.Read("saves/SaveSlot1.txt"), before);
  EXPECT_EQ(f.LineSaid, "The game has been saved to Save1");

  Click("Save2");  // an empty slot: nothing to ask
  // The two questions are the refused and the accepted one for slot 1; the empty slot has added
  // none.
  EXPECT_EQ(game.dialogs.Questions.size(), 2u);
  EXPECT_TRUE(dir.Exists("saves/SaveSlot2.txt"));
}

// The steps build on each other: each save or load sets a new point to compare with. The flag that
// is added and taken away again shows that the play itself is compared, and not merely noted as
// touched.
TEST_F(SaveComforts, UnsavedPlayComesWithPlayAndGoesWithASaveALoadOrTheMainMenu) {
  EXPECT_FALSE(HasUnsavedPlay(f)) << "no game at start";
  f.LoadGame(1);
  EXPECT_FALSE(HasUnsavedPlay(f)) << "just loaded";
  f.Timer1Timer();
  EXPECT_TRUE(HasUnsavedPlay(f)) << "a game minute";
  f.SaveGame(2);
  EXPECT_FALSE(HasUnsavedPlay(f)) << "just saved";
  f.PEff.push_back("BRIDGE_OPEN");
  EXPECT_TRUE(HasUnsavedPlay(f)) << "a story flag";
  f.PEff.pop_back();
  EXPECT_FALSE(HasUnsavedPlay(f)) << "the same play as saved";
  f.Attrib[7] += 1;
  EXPECT_TRUE(HasUnsavedPlay(f)) << "an attribute";
  f.LoadGame(2);
  EXPECT_FALSE(HasUnsavedPlay(f)) << "loaded over";
  f.Prayed = !f.Prayed;
  EXPECT_TRUE(HasUnsavedPlay(f)) << "a daily flag";
  LeavePlay(f);
  EXPECT_FALSE(HasUnsavedPlay(f)) << "the game was left";
}

TEST_F(SaveComforts, LeavingUnsavedPlayAsksAndNoStays) {
  OptIn();
  LoadSlot1AndPause();
  // There is unsaved play here, but the empty slot is noticed before any question is put, and the
  // game in progress stays.
  Click("Load2");  // an empty slot: loading it loses nothing and asks nothing
  EXPECT_TRUE(game.dialogs.Questions.empty());
  EXPECT_EQ(f.LineSaid, "This slot is empty.");
  struct Case {
    const char* target;
    bool yes;
    bool closed;
    // The rows run in order on one form. The four refusals leave the pause menu standing for the
    // next row; the accepted one must come last, because it leads to the main menu, where these
    // buttons are no longer at hand.
    std::string menu;
  } cases[] = {{"ExitGame", false, false, "GameMenu"},
               {"NewGame", false, false, "GameMenu"},
               {"Load1", false, false, "GameMenu"},
               {"MainMenu", false, false, "GameMenu"},
               {"MainMenu", true, false, "MainMenu"}};
  for (const Case& c : cases) {
    // Emptied for each row, so that the count of one below belongs to this click alone.
    game.dialogs.Questions.clear();
    game.dialogs.AnswerYes = c.yes;
    Click(c.target);
    ASSERT_EQ(game.dialogs.Questions.size(), 1u) << c.target;
    EXPECT_NE(game.dialogs.Questions[0].find(kUnsavedPlayText), std::string::npos);
    EXPECT_EQ(f.Closed, c.closed) << c.target;
    EXPECT_EQ(f.CurrentMenu, c.menu) << c.target;
  }
  // From the main menu the game was left: Escape asks only the usual question.
  game.dialogs.Questions.clear();
  char escape = 27;
  f.FormKeyPress(escape);
  // The whole list is compared, so the warning about unsaved play must be absent and no second
  // question may follow.
  EXPECT_EQ(game.dialogs.Questions,
            std::vector<std::string>{"Exit: Do you really wish to exit this not so totally awesome game?"});
}

TEST_F(SaveComforts, EscapeSaysSoWhenPlayIsUnsavedAndExitGameAsksNothingAfterASave) {
  OptIn();
  LoadSlot1AndPause();
  char escape = 27;
  f.FormKeyPress(escape);
  ASSERT_EQ(game.dialogs.Questions.size(), 1u);
  // The warning stands in front of the usual words within the same question, so the player answers
  // once.
  EXPECT_EQ(game.dialogs.Questions[0], std::string("Exit: ") + kUnsavedPlayText +
                                           " Do you really wish to exit this not so totally awesome game?");
  game.dialogs.AnswerYes = true;
  // Saving to any slot is enough: slot 3 is not the one the game was loaded from, and leaving
  // still asks nothing.
  f.SaveGame(3);
  game.dialogs.Questions.clear();
  Click("ExitGame");
  EXPECT_TRUE(game.dialogs.Questions.empty());
  EXPECT_TRUE(f.Closed);
}

}  // namespace
