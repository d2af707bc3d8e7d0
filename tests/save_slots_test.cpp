// Save slots: the file format, the round trip, and that neither a failed save nor a
// broken slot costs the player anything.
#include "Fixture.h"
#include "TownFixture.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <chrono>
#include <filesystem>

namespace {

// What a save keeps and a load restores, plus where the load puts the player.
struct Snapshot {
  // The members stand in the same order as the values in Take, which fills the struct by position.
  // A member added here needs its value at the same place there. ReturnState, CurrentMenu, clockOn
  // and townPictures describe where a load leaves the player; the slot holds no line for them.
  int32_t GameState, ReturnState;
  std::string CurrentMenu, PauseMenu;
  BTA PEff;
  int32_t GameTime, DaysPassed, DiceMoney;
  bool Prayed, AttendedMass;
  AT Attrib;
  bool clockOn, townPictures;
  // Compares member by member, so a new member takes part in each before-and-after check without
  // further code. AT needs an operator== of its own for this to compile.
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TForm1& f) {
  // The last two values are derived: whether the clock's timer runs, and whether the sky picture
  // is loaded, which stands for the town's pictures as a whole.
  return {f.GameState, f.ReturnState, f.CurrentMenu, f.PauseMenu, f.PEff,
          f.GameTime,  f.DaysPassed,  f.DiceMoney,   f.Prayed,    f.AttendedMass,
          f.Attrib,    f.Timer1.Enabled(), !f.SkyImage.Empty()};
}

// A slot file with the given lines, written with CR LF.
std::string SlotText(const std::vector<std::string>& lines) {
  std::string all;
  // The last line gets its CR LF too, so a slot without that final line end does not compare
  // equal. An empty list gives an empty text.
  for (const std::string& l : lines) all += l + "\r\n";
  return all;
}

// Nineteen lines: the pause menu, one flag, the "%%" that ends the flags, then minute, day, dice
// money, prayed, attended mass and eleven attributes. With its single flag the minute is at index
// 3, the day at 4 and prayed at 6; the tests below replace lines by these indexes. Minute 3000 is
// 2 * 1440 + 120, which falls on day 3, so the clock agrees with itself.
const std::vector<std::string> kGoodSlot = {
    "Options", "met the smith", "%%", "3000", "3", "7", "-1", "0",
    "12", "6", "10", "20", "70", "50", "30", "50", "40", "2", "9"};

class SaveSlots : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    f.FormCreate();
    f.GameState = StateMenu;
    f.PauseMenu = "GameMenu";
    // The empty flag and the one with a star must survive the round trip as lines of their own.
    f.PEff = {"met the smith", "", "bridge*open"};
    // 4321 is 3 * 1440 + 1, the second minute of day 4. It has to agree with DaysPassed below, or
    // the load of this save would be refused.
    f.GameTime = 4321;
    f.DaysPassed = 4;
    f.DiceMoney = -2;
    f.Prayed = true;
    f.AttendedMass = false;
    // Reaches down to the smallest 32-bit value, written as a subtraction because 2147483648 by
    // itself does not fit an int32_t. The second attribute (guards) and the fifth (farmers) must
    // stay at zero or above, since a load refuses them below it; the first and the ninth may be
    // negative.
    f.Attrib = {-15, 6, 11, 22, 73, 51, 29, 101, -1, 123456, -2147483647 - 1};
  }
  // Members are built in this order and destroyed in reverse: the folder has to exist before the
  // game is given its path, and it outlives the game.
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(SaveSlots, AnEmptyFlagListGivesEighteenCrLfLines) {
  f.PEff.clear();
  f.SaveGame(1);
  // One menu line, the "%%", three numbers, two Booleans and eleven attributes make eighteen. True
  // is stored as -1 and false as 0.
  EXPECT_EQ(dir.Read("saves/SaveSlot1.txt"),
            SlotText({"GameMenu", "%%", "4321", "4", "-2", "-1", "0", "-15", "6", "11", "22", "73", "51",
                      "29", "101", "-1", "123456", "-2147483648"}));
}

TEST_F(SaveSlots, SavingAndLoadingGivesTheGameBack) {
  f.PauseMenu = "Options";  // a load always pauses to the game's menu
  Snapshot saved = Take(f);
  f.SaveGame(2);
  // Eighteen lines without flags plus three flags; the empty flag counts as a line.
  EXPECT_EQ(SplitLines(dir.Read("saves/SaveSlot2.txt")).size(), 18u + 3u);

  // Each stored value is changed before the load, so one that the load forgets to restore shows up
  // in the comparison.
  f.PEff = {"other"};
  f.GameTime = 1;
  f.DaysPassed = 1;
  f.DiceMoney = 5;
  f.Prayed = false;
  f.AttendedMass = true;
  f.Attrib = {};
  f.PauseMenu = "MainMenu";
  f.LoadGame(2);

  Snapshot expected = saved;
  // The save was made in StateMenu, yet a load lands in the town with its clock running and its
  // pictures loaded. These members are therefore set by hand instead of being taken from the saved
  // snapshot.
  expected.GameState = StateTown;
  expected.ReturnState = StateTown;
  expected.CurrentMenu = "Town";
  expected.PauseMenu = "GameMenu";
  expected.clockOn = true;
  expected.townPictures = true;
  EXPECT_EQ(Take(f), expected);
  EXPECT_EQ(f.BTarg, (BTA{"GameMenu", "Tavern"}));
  EXPECT_EQ(f.BAct, 0);
}

TEST_F(SaveSlots, LoadingFromTheMainMenuShowsTheTownWithItsPictures) {
  dir.Write("saves/SaveSlot3.txt", kGoodSlot);
  // Makes sure that the pictures found below were brought in by this load and not by the set-up.
  ASSERT_TRUE(f.SkyImage.Empty());
  game.canvas.Log.clear();
  f.LoadGame(3);
  EXPECT_EQ(f.GameState, StateTown);
  // The slot's first line says "Options", so this shows that the stored menu name is not what the
  // game pauses to.
  EXPECT_EQ(f.PauseMenu, "GameMenu");
  EXPECT_EQ(f.PEff, BTA{"met the smith"});
  EXPECT_EQ(f.Attrib, (AT{12, 6, 10, 20, 70, 50, 30, 50, 40, 2, 9}));
  EXPECT_TRUE(f.Prayed);
  EXPECT_FALSE(f.AttendedMass);
  for (const char* name : {"sky.jpg", "Town.png", "coin.png", "cog.png"}) {
    bool drawn = false;
    for (const std::string& line : game.canvas.Find("StretchDraw"))
      drawn = drawn || line.find(name) != std::string::npos;
    EXPECT_TRUE(drawn) << name;
  }
}

TEST_F(SaveSlots, StoredBooleansAcceptNumbersAndWordsOnly) {
  struct Case {
    std::string text;
    // For text that is refused, value has no meaning and is not checked.
    bool loads, value;
  } cases[] = {{"-1", true, true}, {"0", true, false},   {"1", true, true},      {"7", true, true},
               {"True", true, true}, {"false", true, false}, {"TRUE", true, true}, {"yes", false, false},
               {"", false, false}, {" 1", false, false}, {"-1 ", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    std::vector<std::string> lines = kGoodSlot;
    lines[6] = c.text;  // prayed today
    dir.Write("saves/SaveSlot1.txt", lines);
    // Starts from the opposite value, so a load that leaves Prayed alone cannot pass.
    f.Prayed = !c.value;
    if (c.loads) {
      f.LoadGame(1);
      EXPECT_EQ(f.Prayed, c.value);
    } else {
      EXPECT_THROW(f.LoadGame(1), GameError);
    }
  }
}

TEST_F(SaveSlots, ABrokenSlotIsRefusedWithItsLineAndChangesNothing) {
  struct Case {
    const char* label;
    // The day of a minute is minute / 1440 + 1: 4319999 / 1440 is 2999, hence day 3000, and 11521
    // / 1440 is 8, hence day 9.
    std::vector<std::string> lines;
    std::string where;  // the message names file:line
  } cases[] = {
      {"no %% line", {"GameMenu", "flag", "3000"}, "SaveSlot1.txt:3:"},
      {"empty file", {}, "SaveSlot1.txt:1:"},
      {"time not a number", {"GameMenu", "%%", "30x0", "3", "7", "-1", "0"}, "SaveSlot1.txt:3:"},
      {"day overflows", {"GameMenu", "%%", "3000", "2147483648"}, "SaveSlot1.txt:4:"},
      // A century of play from there would run the clock past 32 bits.
      {"a time the clock cannot carry on from", {"GameMenu", "%%", "2147483600", "1491309"},
       "SaveSlot1.txt:3: the game time is later than the clock can carry on from"},
      {"a day the clock cannot carry on from", {"GameMenu", "%%", "3000", "2147483000"},
       "SaveSlot1.txt:4: the day is later than the clock can carry on from"},
      {"a Boolean that is neither", {"GameMenu", "%%", "1", "2", "3", "maybe"}, "SaveSlot1.txt:6:"},
      {"ten attributes only", {"GameMenu", "%%", "1", "2", "3", "0", "0", "1", "2", "3", "4", "5", "6",
                               "7", "8", "9", "10"}, "SaveSlot1.txt:18:"},
      // Values that no play leaves together: the town would be changed by them at once.
      {"a day before day 1", {"GameMenu", "%%", "541", "-5", "3", "0", "0", "1", "6", "3", "4", "5",
                              "6", "7", "8", "9", "10", "11"},
       "SaveSlot1.txt:4: the day cannot be before day 1"},
      {"a day behind its minute", {"GameMenu", "%%", "4319999", "1", "3", "0", "0", "1", "6", "3", "4",
                                   "5", "6", "7", "8", "9", "10", "11"},
       "SaveSlot1.txt:4: the day does not agree with the game time (minute 4319999 falls on day 3000)"},
      {"a day ahead of its minute", {"GameMenu", "%%", "1441", "3", "3", "0", "0", "1", "6", "3", "4", "5",
                                     "6", "7", "8", "9", "10", "11"},
       "SaveSlot1.txt:4: the day does not agree with the game time (minute 1441 falls on day 2)"},
      {"a day more than a week behind", {"GameMenu", "%%", "11521", "1", "3", "0", "0", "1", "6", "3", "4", "5",
                                         "6", "7", "8", "9", "10", "11"},
       "SaveSlot1.txt:4: the day does not agree with the game time (minute 11521 falls on day 9)"},
      {"a time before minute 0", {"GameMenu", "%%", "-1", "1", "3", "0", "0", "1", "6", "3", "4", "5",
                                  "6", "7", "8", "9", "10", "11"},
       "SaveSlot1.txt:3: the game time cannot be before the first minute"},
      {"guards below zero", {"GameMenu", "flag", "%%", "541", "1", "2147483647", "0", "0", "2147483647",
                             "-2147483648", "3", "4", "5", "6", "7", "8", "9", "10", "11"},
       "SaveSlot1.txt:10: the number of guards cannot be below zero"},
      {"farmers below zero", {"GameMenu", "%%", "541", "1", "3", "0", "0", "1", "6", "3", "4", "-1",
                              "6", "7", "8", "9", "10", "11"},
       "SaveSlot1.txt:12: the number of farmers cannot be below zero"},
      {"an attribute with a space", {"GameMenu", "%%", "1", "2", "3", "0", "0", "1", "2", "3", "4 ", "5",
                                     "6", "7", "8", "9", "10", "11"}, "SaveSlot1.txt:11:"},
  };
  f.GameState = StateSubMenu;
  f.CurrentMenu = "LoadMenu";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    dir.Write("saves/SaveSlot1.txt", c.lines);
    // Taken anew for each case, so a change made by one broken slot is not blamed on the next.
    Snapshot before = Take(f);
    try {
      f.LoadGame(1);
      // Records the failure without leaving the test, so the state is still compared below.
      ADD_FAILURE() << "the slot was taken";
    } catch (const GameError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
    EXPECT_EQ(Take(f), before);
  }
}

// The clock as play leaves it: a day's last minute before its settlement, the same
// minute on the next day as a start at midnight has it, and a day not yet settled
// after an action moved the clock past its end (up to a week of them).
TEST_F(SaveSlots, ADayAndAMinuteThatAgreeAreTaken) {
  // Minute 1440 is both the end of day 1 and the start of day 2, so either day is taken. 2888 on
  // day 2 is eight minutes past that day's end at 2880. 11520 on day 1 is the furthest allowed:
  // 11520 - 1440 = 10080, exactly seven days; the broken slots above show 11521 refused.
  const std::pair<const char*, const char*> clocks[] = {{"0", "1"},    {"1440", "1"}, {"1440", "2"}, {"1441", "2"},
                                                        {"4320", "3"}, {"2888", "2"}, {"11520", "1"}};
  for (const auto& [minute, day] : clocks) {
    SCOPED_TRACE(std::string(minute) + " on day " + day);
    std::vector<std::string> lines = kGoodSlot;
    lines[3] = minute;
    lines[4] = day;
    dir.Write("saves/SaveSlot1.txt", lines);
    EXPECT_NO_THROW(f.LoadGame(1));
    EXPECT_EQ(f.GameTime, std::stoi(minute));
  }
}

TEST_F(SaveSlots, AnEmptySlotIsSaidInTheMenuAndAMissingTownPictureChangesNothing) {
  f.GameState = StateSubMenu;
  f.LoadMenu("LoadMenu");
  // Taken after LoadMenu, which changes the current menu itself. Both halves of the test compare
  // against it.
  Snapshot before = Take(f);
  game.canvas.Log.clear();
  f.LoadGame(2);
  EXPECT_EQ(Take(f), before);
  EXPECT_EQ(f.LineSaid, "This slot is empty.");
  EXPECT_EQ(game.canvas.Find("TextOut").size(), 1u) << "the message is painted at once";
  EXPECT_TRUE(game.dialogs.Errors.empty());

  dir.Write("saves/SaveSlot2.txt", kGoodSlot);
  // The slot is sound this time, but the town's pictures are not loaded yet and one is gone. The
  // load must find that out before it changes any state.
  std::filesystem::remove(dir.Path() + "/images/coin.png");
  EXPECT_THROW(f.LoadGame(2), GameError);
  EXPECT_EQ(Take(f), before);
}

TEST_F(SaveSlots, ASecondSaveReplacesTheFirst) {
  f.SaveGame(1);
  f.PEff = {"only"};
  f.GameTime = 9;
  f.SaveGame(1);
  std::vector<std::string> lines = SplitLines(dir.Read("saves/SaveSlot1.txt"));
  // Eighteen lines plus one flag. The first save had three flags and so 21 lines; anything left
  // over from it would show here.
  ASSERT_EQ(lines.size(), 19u);
  EXPECT_EQ(lines[1], "only");
  EXPECT_EQ(lines[3], "9");
}

TEST_F(SaveSlots, AFailedSaveKeepsTheSlotsEarlierContent) {
  f.SaveGame(1);
  const std::string earlier = dir.Read("saves/SaveSlot1.txt");

  f.GameTime = 77;
  f.PEff = {"fine", "%%"};  // would end the list early and break the slot
  EXPECT_THROW(f.SaveGame(1), GameError);
  EXPECT_EQ(dir.Read("saves/SaveSlot1.txt"), earlier);

  // The flags are valid again, so the next failure can come only from the full disk.
  f.PEff = {"fine"};
  // The skip leaves the test here; the checks above have already run.
  if (!FullDisk::kPossible) GTEST_SKIP() << "this system cannot fill the disk for a test";
  {
    // The block ends the full disk's lifetime before the slot is read back.
    FullDisk full;
    EXPECT_THROW(f.SaveGame(1), GameError);
  }
  EXPECT_EQ(dir.Read("saves/SaveSlot1.txt"), earlier);
}

TEST_F(SaveSlots, AFailedSaveSaysSoAndWhatTheSlotStillHolds) {
  // Gives the message of a failed save, or "saved" when none was thrown, so that a save which
  // wrongly succeeds fails the text comparisons below.
  auto failure = [&](int32_t slot) {
    try {
      f.SaveGame(slot);
    } catch (const GameError& e) {
      return std::string(e.what());
    }
    return std::string("saved");
  };
  // Slot 1 gets a game and slot 2 none, which gives the two different endings of the message.
  f.SaveGame(1);
  std::string one, two;
  if (!FullDisk::kPossible) GTEST_SKIP() << "this system cannot fill the disk for a test";
  {
    FullDisk full;
    one = failure(1);
    two = failure(2);
  }
  // rfind with position 0 looks at the very start and nowhere else, so this means "begins with".
  EXPECT_EQ(one.rfind("Not saved: " + dir.Path() + "/saves/SaveSlot1.txt: the disk is full", 0), 0u) << one;
  EXPECT_EQ(one.find(".tmp"), std::string::npos) << one;  // the player never saw that file
  // The sentence is 30 characters long, and the one for slot 2 is 19; the numbers must follow any
  // change of wording.
  EXPECT_EQ(one.substr(one.size() - 30), "Slot 1 keeps its earlier game.");
  EXPECT_EQ(two.substr(two.size() - 19), "Slot 2 stays empty.") << two;

  f.PEff = {"%%"};
  EXPECT_EQ(failure(1), "Not saved: the story flag \"%%\" cannot be stored in a save slot. "
                        "Slot 1 keeps its earlier game.");
}

TEST_F(SaveSlots, TheNextSaveRemovesTemporaryFilesThatAnInterruptedSaveLeft) {
  namespace fs = std::filesystem;
  // Older than a minute: left by a save that never ended.
  for (const char* left : {"saves/SaveSlot2.txt.tmp", "saves/SaveSlot3.txt.4711-2.tmp", "saves/notes.tmp"}) {
    dir.WriteRaw(left, "half a sav");
    // Set after the writing, which would otherwise leave the time at now.
    fs::last_write_time(dir.Path() + "/" + left, fs::file_time_type::clock::now() - std::chrono::minutes(2));
  }
  // Just written: another game's save may be under way.
  dir.WriteRaw("saves/SaveSlot2.txt.4712-1.tmp", "a save in progress");
  // Saving slot 1 also clears leftovers of slots 2 and 3.
  f.SaveGame(1);
  EXPECT_FALSE(dir.Exists("saves/SaveSlot2.txt.tmp"));
  EXPECT_FALSE(dir.Exists("saves/SaveSlot3.txt.4711-2.tmp"));
  // As old as the two removed files, so it is the name that spares it.
  EXPECT_TRUE(dir.Exists("saves/notes.tmp")) << "the player's own file";
  EXPECT_TRUE(dir.Exists("saves/SaveSlot2.txt.4712-1.tmp")) << "a save in progress was removed";
  // The dot at the end of the prefix leaves out SaveSlot1.txt itself and catches any temporary
  // name built on it.
  for (const auto& entry : fs::directory_iterator(dir.Path() + "/saves"))
    EXPECT_FALSE(entry.path().filename().string().rfind("SaveSlot1.txt.", 0) == 0) << entry.path() << " was left";
}

TEST_F(SaveSlots, TheSavesFolderIsCreatedWhenMissing) {
  ASSERT_FALSE(dir.Exists("saves"));
  f.SaveGame(3);
  EXPECT_TRUE(dir.Exists("saves/SaveSlot3.txt"));
  EXPECT_FALSE(dir.Exists("saves/SaveSlot3.txt.tmp"));
}

// A data folder moved away while playing: the save must not make the folder again at
// its old place, and must say why it failed.
TEST_F(SaveSlots, ASaveIntoAStoryFolderThatIsGoneFailsAndSaysSo) {
  TempDir elsewhere;
  // The target must not exist yet, so it is a new name inside the second folder.
  const std::string moved = elsewhere.Path() + "/moved";
  f.SavesFolder = dir.Path() + "/saves";
  std::filesystem::rename(dir.Path(), moved);
  try {
    f.SaveGame(1);
    // Does not leave the test, so the folder is still moved back at the end.
    ADD_FAILURE() << "the save said it was done";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("saves: cannot be made: the story folder " + dir.Path() + " is gone"),
              std::string::npos)
        << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path())) << "the old folder was made again";
  std::filesystem::rename(moved, dir.Path());  // for TempDir to remove
}

TEST_F(SaveSlots, ASlotThatIsAFolderIsNotSavedAndTheSaveSaysWhy) {
  // The inner folder keeps SaveSlot1.txt from being empty, so a plain remove could not clear it
  // out of the way.
  std::filesystem::create_directories(dir.Path() + "/saves/SaveSlot1.txt/inside");
  try {
    f.SaveGame(1);
    ADD_FAILURE() << "the save said it was done";
  } catch (const GameError& e) {
    EXPECT_NE(std::string(e.what()).find("SaveSlot1.txt: it is a folder, not a file. Move that folder away to "
                                         "save in Slot 1."),
              std::string::npos)
        << e.what();
  }
}

TEST_F(SaveSlots, TheMenuButtonsSaveAndLoadTheirSlot) {
  dir.Write("txts/SaveMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Save1"), Button(0.1, 0.3, 0.2, 0.4, "Save2"),
                                       Button(0.1, 0.5, 0.2, 0.6, "Load2")}));
  dir.Picture("images/SaveMenu.jpg", 1, 2, 3);
  f.GameState = StateSubMenu;
  f.LoadMenu("SaveMenu");
  // BAct counts the menu's buttons from 1, so 2 is Save2 and 3 is Load2. It is set directly in
  // place of hovering; the click at (0, 0) lies on none of the buttons.
  f.BAct = 2;
  game.canvas.Log.clear();
  f.Image1MouseDown(0, 0);
  EXPECT_EQ(f.LineSaid, "The game has been saved to Save2");
  std::vector<std::string> painted = game.canvas.Find("TextOut");
  ASSERT_FALSE(painted.empty()) << "the message is painted at once";
  EXPECT_NE(painted.back().find("The game has been saved to Save2"), std::string::npos) << painted.back();
  EXPECT_TRUE(dir.Exists("saves/SaveSlot2.txt"));
  EXPECT_FALSE(dir.Exists("saves/SaveSlot1.txt"));
  // Cleared so that the 4321 below can come only from the slot.
  f.GameTime = 0;
  f.BAct = 3;
  f.Image1MouseDown(0, 0);
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.GameTime, 4321);
}

TEST_F(SaveSlots, ASavesFolderOutsideTheDataIsCreatedAndLoadedFrom) {
  // An installed game keeps its slots in the player's home, not beside the data.
  TempDir home;
  // Neither of the two folder levels exists yet, and the save has to make both. A story folder
  // that has gone, as in the test further up, is not made again.
  f.SavesFolder = home.Path() + "/vellmoor/saves";
  f.SaveGame(2);
  EXPECT_TRUE(home.Exists("vellmoor/saves/SaveSlot2.txt"));
  EXPECT_FALSE(dir.Exists("saves"));

  f.GameTime = 0;
  f.LoadGame(2);
  EXPECT_EQ(f.GameTime, 4321);
}

}  // namespace
