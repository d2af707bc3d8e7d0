// The real game under Xvfb, for what a new author meets first: buttons drawn from a
// frame picture with their labels, and a dialogue saved in the editor showing in the
// running game at the block on screen.
#include "Desktop.h"
#include "Fixture.h"
#include "TownFixture.h"

#include <SDL.h>
#include <chrono>

namespace {

TEST(EndToEndAuthor, AButtonPictureDrawsEachLabelledButtonWithItsLabel) {
  TempDir dir;
  dir.Picture("images/MainMenu.jpg", 0x80, 0x80, 0x80, 64, 36);
  dir.Frame("images/Button.png", 96, 48, 8, 0x303030, 0xF0E0A0);  // a dark ring, a light middle
  // On the 1280 × 745 surface: x 384..896, y 298..447; the other one has no label.
  dir.Write("txts/MainMenu.txt", Join({Button(0.3, 0.4, 0.7, 0.6, "ExitGame", "Leave the Game"),
                                       Button(0.1, 0.8, 0.2, 0.9, "ExitGame", "")}));
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});

  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path());
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  ASSERT_TRUE(WaitUntil([&] { return PixelNear(desk, 420, 320, 0xF0E0A0); })) << "no frame on the button";
  EXPECT_TRUE(PixelNear(desk, 386, 300, 0x303030)) << "the frame's corner";
  EXPECT_GT(DarkPixels(desk, 450, 330, 830, 420), 100) << "the label is not written on the button";
  EXPECT_TRUE(PixelNear(desk, 160, 630, 0x808080)) << "a record without a label draws nothing";
  EXPECT_TRUE(PixelNear(desk, 200, 200, 0x808080)) << "the background";
  EXPECT_EQ(desk.StopGame(), 0);
}

TEST(EndToEndAuthor, ASavedDialogueShowsInTheRunningGameAtTheBlockOnScreen) {
  TempDir dir;
  WriteTownData(dir);
  WriteOpeningLists(dir, "Open");
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});
  dir.Write("dial/Scene.txt", {"", "", "First.", "%%", "", "", "WWWWWWWWWWWWWWWWWWWW", "%%", "==", "=="});

  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--warp", "Scene"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  // The spoken line is written from (W/20, 2 × (H/14)): x from 64, y from 106.
  ASSERT_TRUE(WaitUntil([&] { return DarkPixels(desk, 64, 100, 500, 150) > 0; })) << "no first block";
  desk.PressKey("Vellmoor", "space");
  ASSERT_TRUE(WaitUntil([&] { return DarkPixels(desk, 64, 100, 500, 150) > 200; })) << "no second block";

  // The second block's line emptied in the editor: the game shows that block again,
  // now without words (the first block would show "First.").
  dir.Write("dial/Scene.txt", {"", "", "First.", "%%", "", "", "", "%%", "==", "=="});
  const auto saved = std::chrono::steady_clock::now();
  EXPECT_TRUE(WaitUntil([&] { return DarkPixels(desk, 64, 100, 500, 150) == 0; })) << "the saved file is not on screen";
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - saved).count();
  RecordProperty("seconds_to_screen", std::to_string(seconds));
  SDL_Delay(500);
  EXPECT_EQ(DarkPixels(desk, 64, 100, 500, 150), 0) << "the dialogue went back to its first block";
  EXPECT_EQ(desk.StopGame(), 0);
}

}  // namespace
