// The player's control in the real game: Space never answers for the player, a rewound
// answer gives back what it spent, and the town's fast clock writes the next day's
// autosave in a second.
#include "Desktop.h"
#include "Fixture.h"
#include "TownFixture.h"
#include "game/SlotFile.h"
#include "platform/TextFile.h"

#include <filesystem>

namespace {

void WriteWarpTown(const TempDir& dir) {
  WriteTownData(dir);
  WriteOpeningLists(dir, "Open");
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});
}

TEST(EndToEndControl, SpaceThroughADialogueNeverChoosesAnAnswer) {
  TempDir dir;
  WriteWarpTown(dir);
  // A line, a question, and a last line written only if the answer was chosen.
  dir.Write("dial/Toll.txt", {"", "", "The bridge is out.", "%%",
                              "", "", "", "", "Only a little.", "paid", "", "Not a coin.", "", "%%",
                              "paid", "", "WWWWWWWWWWWWWWWWWWWW", "%%", "==", "=="});
  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--warp", "Toll"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  ASSERT_TRUE(WaitUntil([&] { return DarkPixels(desk, 64, 100, 500, 150) > 50; })) << "no first line";
  // The pointer rests where the first answer will appear: four units of H div 13 (57
  // pixels) down on a 1280 x 745 surface, y from 228.
  desk.XDo("mousemove 150 245");
  for (int i = 0; i < 6; ++i) {
    desk.PressKey("Vellmoor", "space");
    SDL_Delay(150);
  }
  SDL_Delay(300);
  EXPECT_GT(DarkPixels(desk, 64, 228, 500, 300), 20) << "the answers are no longer asked";
  EXPECT_EQ(DarkPixels(desk, 64, 100, 500, 150), 0) << "Space chose the answer under the pointer";
  EXPECT_EQ(desk.StopGame(), 0);
}

// The Space that ends a scene is spent on it: a second Space tapped at once (15 ms
// later: SDL takes presses closer than 2 ms for the key's repeat), and a Space held
// down, enter no building under the pointer.
TEST(EndToEndControl, SpaceEndingADialogueOverABuildingLeavesTheTownOnScreen) {
  struct Case {
    const char* what;
    const char* keys;  // xdotool's words for the Space
  };
  const Case cases[] = {
      {"pressed twice at once", "key --delay 15 space space"},
      {"held a second and a half", "keydown space sleep 1.5 keyup space"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WriteWarpTown(dir);
    dir.Write("dial/Start.txt", OneLineDialogue("", "Good evening.", ""));
    dir.Write("dial/EventsMaster.txt", {"NEVER", "10000", "Events/Fair"});
    Desktop desk(1280, 720);
    ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
    desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--warp", "Start"});
    ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
    ASSERT_TRUE(WaitUntil([&] { return DarkPixels(desk, 64, 100, 500, 150) > 50; })) << "no line";
    desk.XDo("mousemove 512 372");  // where the tavern stands in the town (0.3..0.5, 0.4..0.6)
    SDL_Delay(300);
    const std::string id = desk.FindWindow("Vellmoor");
    desk.XDo("windowfocus --sync " + id);
    desk.XDo(c.keys);
    SDL_Delay(800);

    // The town's own grey under the pointer, not the tavern's brown.
    EXPECT_TRUE(PixelNear(desk, 512, 372, 0x5A5A5A)) << "the Space entered the tavern";
    EXPECT_FALSE(PixelNear(desk, 1200, 700, 0x785028)) << "the tavern is on screen";
    EXPECT_EQ(desk.StopGame(), 0);
  }
}

TEST(EndToEndControl, RewindGivesBackTheCoinOfTheAnswerTakenBack) {
  TempDir dir;
  WriteWarpTown(dir);
  dir.Write("txts/Story.txt", {"rewind=on", "autosave=on"});
  dir.Write("dial/Toll.txt", {"",    "", "The bridge toll is one coin.", "", "Pay it.", "pay", "", "Refuse.", "refuse",
                              "%%",  "pay", "", "Thank you.", "%%",
                              "==",  "", "pay", "0-1*PAID", "=="});
  dir.Write("dial/EventsMaster.txt", {"NEVER", "10000", "Events/Fair"});
  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--warp", "Toll", "--attr", "0=50", "--time", "600"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  ASSERT_TRUE(WaitUntil([&] { return DarkPixels(desk, 64, 100, 500, 150) > 50; })) << "no toll";
  SDL_Delay(500);  // answers wait a moment before they can be chosen
  desk.PressKey("Vellmoor", "1");
  SDL_Delay(500);
  desk.PressKey("Vellmoor", "BackSpace");  // the coin is paid, and taken back
  SDL_Delay(700);
  desk.PressKey("Vellmoor", "2");
  SDL_Delay(300);
  desk.PressKey("Vellmoor", "space");  // the town
  SDL_Delay(300);
  desk.PressKey("Vellmoor", "F7");  // the quicksave, in author mode
  const std::string quick = dir.Path() + "/saves/Quicksave.txt";
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(quick); })) << "no quicksave";
  EXPECT_EQ(desk.StopGame(), 0);
  ASSERT_TRUE(std::filesystem::exists(quick));
  LineReader in(quick);
  const SlotData saved = ParseSlot(in);
  EXPECT_EQ(saved.Attrib[0], 50) << "the rewound answer's coin is spent";  // no day ends by 10:00
  EXPECT_TRUE(saved.PEff.empty()) << "the rewound answer's flag is kept";
}

TEST(EndToEndControl, TheFastClockWritesDayTwosAutosave) {
  TempDir dir;
  WriteWarpTown(dir);
  dir.Write("txts/Story.txt", {"speed=on", "autosave=on"});
  dir.Write("dial/Start.txt", OneLineDialogue("", "Good evening.", ""));
  dir.Write("dial/EventsMaster.txt", {"NEVER", "10000", "Events/Fair"});
  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  // 23:00 on day one: day two starts in 60 game minutes, 15 s at the normal speed.
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--warp", "Start", "--time", "1380"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  SDL_Delay(500);
  desk.XDo("mousemove 5 700");
  desk.PressKey("Vellmoor", "space");  // the scene ends: the town
  SDL_Delay(300);
  desk.PressKey("Vellmoor", "3");      // 10x: 1.5 s
  const std::string autosave = dir.Path() + "/saves/Autosave.txt";
  EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(autosave); }))
      << "no autosave within 5 s: the clock did not run ten times faster";
  EXPECT_EQ(desk.StopGame(), 0);
  ASSERT_TRUE(std::filesystem::exists(autosave));
  EXPECT_EQ(ReadLines(autosave).at(3), "2") << "the autosave is of day two";
}

}  // namespace
