// The autosave and the quicksave beside the three slots, and the small picture of the
// town each save keeps beside its file.
#include "TownFixture.h"
#include "game/SlotFile.h"
#include "game/SlotPicture.h"
#include "game/SpareSlots.h"
#include "game/TownPictures.h"
#include "overlay/MenuPlates.h"
#include "platform/Keys.h"
#include "platform/SystemFiles.h"

#include <filesystem>

namespace {

class SpareSlots : public ::testing::Test {
protected:
  void SetUp() override {
    WriteTownData(dir);
    dir.Write("txts/Story.txt", {"autosave=on"});
    dir.Write("txts/LoadMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Load1"), Button(0.1, 0.3, 0.2, 0.4, "LoadAuto")}));
    f.FormCreate();
    ShowTownOnDayOne(f);
    f.Timer1.SetEnabled(true);
    f.KeptPlay = {"a game is on"};
  }
  bool Saved(const std::string& name) const { return dir.Exists("saves/" + name); }
  // Ticks the clock in the town, without events, until the game time reaches `minute`.
  void RunTo(int32_t minute) {
    while (f.GameTime < minute && f.GameState == StateTown) {
      game.random.Push(0);
      f.Timer1Timer();
    }
  }
  TempDir dir;
  HeadlessGame game{dir.Path()};
  TForm1& f = game.form;
};

TEST_F(SpareSlots, TheAutosaveIsWrittenAtTheStartOfEachDayBesideTheSlots) {
  f.GameTime = 1430;
  RunTo(1440);
  EXPECT_FALSE(Saved("Autosave.txt")) << "day one is not over yet";
  RunTo(1441);
  ASSERT_TRUE(Saved("Autosave.txt"));
  LineReader in(SpareSlotPath(f, SpareSlot::Auto), kSlotLimit);
  SlotData slot = ParseSlot(in);
  EXPECT_EQ(slot.DaysPassed, 2);
  EXPECT_EQ(slot.GameTime, 1441);
  EXPECT_EQ(slot.Attrib, f.Attrib) << "the town as the settlement left it";
  for (const char* name : {"SaveSlot1.txt", "SaveSlot2.txt", "SaveSlot3.txt"}) EXPECT_FALSE(Saved(name)) << name;
}

TEST_F(SpareSlots, TheAutosaveKeepsTheTownAsItStoodBeforeTheEnding) {
  f.PEff = {"READY_TO_END"};
  f.GameTime = 500;
  RunTo(501);
  ASSERT_EQ(f.GameState, StateDialogue) << "the ending began";
  LineReader in(SpareSlotPath(f, SpareSlot::Auto), kSlotLimit);
  EXPECT_EQ(ParseSlot(in).PEff, BTA{"READY_TO_END"});
}

TEST_F(SpareSlots, TheLoadMenuLoadsTheAutosave) {
  f.GameTime = 1440;
  RunTo(1441);
  const AT autosaved = f.Attrib;
  f.Attrib[0] = -50;
  f.GameTime = 4000;
  f.GameState = StateSubMenu;
  f.LoadMenu("LoadMenu");
  f.HoverButton(2);
  f.Image1MouseDown(0, 0);
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.GameTime, 1441);
  EXPECT_EQ(f.Attrib, autosaved);
}

TEST_F(SpareSlots, F5QuicksavesAndF9Quickloads) {
  f.GameTime = 777;
  f.FormKeyDown(FunctionKey(5), ModNone);
  ASSERT_TRUE(Saved("Quicksave.txt"));
  EXPECT_EQ(f.Toast, "Quicksaved: Day 1, 12:57.");
  f.GameTime = 900;
  f.Attrib[0] = 3;
  f.GameState = StatePlaceMenu;
  f.LoadMenu("Tavern");
  f.FormKeyDown(FunctionKey(9), ModNone);
  EXPECT_EQ(f.GameState, StateTown);
  EXPECT_EQ(f.GameTime, 777);
  EXPECT_EQ(f.Attrib[0], 100);
}

// After F5 and quitting, the next run's main menu takes the quicksave up, its plate
// saying what it holds.
TEST_F(SpareSlots, AQuicksaveIsTakenUpFromTheMainMenuOfTheNextRun) {
  dir.Write("txts/LoadMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "Load1"), Button(0.1, 0.3, 0.2, 0.4, "LoadAuto"),
                                       Button(0.1, 0.5, 0.2, 0.6, "LoadQuick")}));
  dir.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.2, 0.2, "LoadMenu")}));
  dir.Picture("images/MenuPlate.png", 240, 230, 200, 30, 10);
  f.GameTime = 777;
  f.FormKeyDown(FunctionKey(5), ModNone);
  ASSERT_TRUE(Saved("Quicksave.txt"));

  HeadlessGame next{dir.Path()};
  TForm1& g = next.form;
  g.FormCreate();
  g.HoverButton(1);
  g.Image1MouseDown(0, 0);
  ASSERT_EQ(g.CurrentMenu, "LoadMenu");
  EXPECT_EQ(PlateLines(g, "LoadQuick").at(0), "Quicksave: Day 1, 12:57");
  g.HoverButton(3);
  g.Image1MouseDown(0, 0);
  EXPECT_EQ(g.GameState, StateTown);
  EXPECT_EQ(g.GameTime, 777);
}

TEST_F(SpareSlots, NoQuicksaveInTheMiddleOfAConversation) {
  f.ReturnState = StateTown;
  f.LoadDialogue("Sit");
  f.FormKeyDown(FunctionKey(5), ModNone);
  EXPECT_FALSE(Saved("Quicksave.txt"));
  EXPECT_EQ(f.Toast, "No quicksave in the middle of a conversation.");
}

// The credits are no end of the game: F5 there says why it waits, not that there is
// no game.
TEST_F(SpareSlots, NoQuicksaveWhileTheCreditsRollAndTheToastSaysWhy) {
  f.GameState = StateCredits;
  f.FormKeyDown(FunctionKey(5), ModNone);
  EXPECT_FALSE(Saved("Quicksave.txt"));
  EXPECT_EQ(f.Toast, "No quicksave while the credits roll: the game goes on in the town after them.");
}

TEST_F(SpareSlots, InAuthorModeF5ReloadsAndF7Quicksaves) {
  f.Author.Enabled = true;
  f.FormKeyDown(FunctionKey(5), ModNone);
  EXPECT_FALSE(Saved("Quicksave.txt"));
  f.FormKeyDown(FunctionKey(7), ModNone);
  EXPECT_TRUE(Saved("Quicksave.txt"));
}

TEST_F(SpareSlots, AStoryWithoutTheSwitchWritesNoSpareSlot) {
  dir.Write("txts/Story.txt", {"# nothing switched on"});
  f.FormCreate();
  ShowTownOnDayOne(f);
  f.KeptPlay = {"a game is on"};
  f.GameTime = 1440;
  RunTo(1441);
  f.FormKeyDown(FunctionKey(5), ModNone);
  EXPECT_FALSE(Saved("Autosave.txt"));
  EXPECT_FALSE(Saved("Quicksave.txt"));
}

// A game drawn on a real canvas, so a save can keep a picture of its town.
class SlotPictures : public ::testing::Test {
protected:
  void SetUp() override {
    StartPictures();
    WriteTownData(dir);
    dir.Picture("images/MenuPlate.png", 230, 220, 190);
  }
  TempDir dir;
  SurfaceCanvas canvas{320, 205};
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 f{{canvas, random, dialogs, mixer}, 320, 180, dir.Path()};
};

TEST_F(SlotPictures, ASaveKeepsAPictureOfTheTownThatItsPlateShows) {
  f.FormCreate();
  ShowTownOnDayOne(f);
  UseTownPictures(f, ReadTownPictures(f));
  f.Redraw();
  f.ReturnState = StateTown;
  f.GameState = StateSubMenu;
  f.LoadMenu("SaveMenu");
  const uint32_t menuPixel = canvas.PixelAt(300, 170);
  f.SaveGame(1);
  EXPECT_EQ(canvas.PixelAt(300, 170), menuPixel) << "the menu is on screen again";
  const std::string picturePath = SlotPicturePath(SlotPath(f, 1));
  ASSERT_TRUE(std::filesystem::exists(picturePath));
  Picture thumbnail = Picture::FromFile(picturePath, false);
  EXPECT_EQ(thumbnail.Width(), kSlotPictureWidth);
  EXPECT_EQ(thumbnail.Height(), kSlotPictureHeight);
  EXPECT_EQ(ReadLines(SlotPath(f, 1)).size(), 18u) << "the slot file is as it always was";

  // The load menu's plate draws it: the town's grey where the thumbnail's foot is.
  f.LoadMenu("LoadMenu");
  const TRect plate = PlateBeside(f.BCoor[0], f.W, f.H);
  const int pad = std::max(3, (plate.Bottom - plate.Top) / 8);
  const uint32_t seen = canvas.PixelAt(plate.Left + pad + 2, plate.Bottom - pad - 2);
  EXPECT_EQ(seen, 0x5A5A5Au) << std::hex << seen;
}

// A link planted where a save's picture is written must never be written through: not
// at the name a temporary picture once had, nor at the picture's own name.
TEST_F(SlotPictures, ALinkAtThePicturesNamesIsNeverWrittenThrough) {
  namespace fs = std::filesystem;
  TempDir outside;
  outside.Write("victim.txt", {"the player's own file"});
  const std::string victim = outside.Path() + "/victim.txt";
  f.FormCreate();
  ShowTownOnDayOne(f);
  UseTownPictures(f, ReadTownPictures(f));
  f.Redraw();
  fs::create_directories(dir.Path() + "/saves");
  const std::string picture = SlotPicturePath(SlotPath(f, 1));
  for (const std::string& link : {picture + ".tmp", picture}) {
    SCOPED_TRACE(link);
    std::error_code ec;
    fs::remove(PathFromUtf8(link), ec);
    fs::create_symlink(PathFromUtf8(victim), PathFromUtf8(link), ec);
    if (ec) GTEST_SKIP() << "this system lets no test make a link: " << ec.message();
    f.SaveGame(1);
    EXPECT_EQ(outside.Read("victim.txt"), "the player's own file\r\n");
    EXPECT_FALSE(fs::is_symlink(PathFromUtf8(picture)));
    EXPECT_EQ(Picture::FromFile(picture, false).Width(), kSlotPictureWidth);
    fs::remove(PathFromUtf8(picture + ".tmp"), ec);
  }
  for (const auto& entry : fs::directory_iterator(PathFromUtf8(dir.Path() + "/saves")))
    EXPECT_EQ(Utf8FromPath(entry.path().filename()).find(".png.") , std::string::npos)
        << "no temporary picture is left: " << entry.path();
}

}  // namespace
