// The real game under Xvfb, for what a new author meets first: buttons drawn from a
// frame picture with their labels, and a dialogue saved in the editor showing in the
// running game at the block on screen.
#include "Desktop.h"
#include "Fixture.h"
#include "TownFixture.h"

#include "platform/TextFile.h"

#include <SDL.h>
#include <chrono>
#include <filesystem>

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

// The pixels of a rectangle of the screen near a colour now.
int PixelsNear(Desktop& desk, int left, int top, int right, int bottom, uint32_t colour) {
  SDL_Surface* shot = desk.Screenshot();
  if (!shot) return -1;
  int count = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) count += Near(Desktop::Pixel(shot, x, y), colour, 30) ? 1 : 0;
  SDL_FreeSurface(shot);
  return count;
}

// F8 outlines the town's hot spots; the tavern's door dragged with the mouse and
// written back with Ctrl+S changes only its four lines of txts/Town.txt, and after the
// reload that follows the door answers at its new place.
TEST(EndToEndAuthor, AHotSpotDraggedAndWrittenBackAnswersAtItsNewPlace) {
  TempDir dir;
  WriteTownData(dir);
  WriteOpeningLists(dir, "Open");
  std::filesystem::create_directories(dir.Path() + "/soundtrack");
  std::filesystem::copy_file(std::string(VELLMOOR_SOURCE_DIR) + "/data/soundtrack/town_square.ogg",
                             dir.Path() + "/soundtrack/tune.ogg");
  dir.Write("soundtrack/MasterFile.txt", {"1", "tune", "85"});
  dir.Write("dial/Scene.txt", {"", "", "Hello.", "%%", "==", "=="});
  dir.Picture("images/Town.png", 90, 90, 90, 24, 9);  // the town's shape: the check after the save is clean
  dir.Write("dial/EventsMaster.txt", {});  // no fair comes to town while a busy machine is slow
  const std::string before =
      "0.0100\r\n0.0100\r\n0.0500\r\n0.0500\r\nGameMenu\r\nthe cog\r\n"
      "0.3000\r\n0.4000\r\n0.5000\r\n0.6000\r\nTavern\r\nthe tavern's door";
  dir.WriteRaw("txts/Town.txt", before);

  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--warp", "Scene"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  ASSERT_TRUE(WaitUntil([&] { return DarkPixels(desk, 64, 100, 500, 150) > 0; })) << "no dialogue";
  // The scene ends in the town (a key pressed while a busy machine still starts the
  // game may be lost: it is pressed again).
  const auto sceneEnded = [&] { return DarkPixels(desk, 64, 100, 500, 150) == 0; };
  for (int tries = 0; tries < 3 && !sceneEnded(); ++tries) {
    desk.PressKey("Vellmoor", "space");
    WaitUntil(sceneEnded);
  }
  // On the 1280 × 745 surface the door is x 384..640, y 298..447.
  const uint32_t magenta = 0xFF00FF, tavern = 0x785028;
  ASSERT_TRUE(sceneEnded()) << "the scene did not end";
  desk.PressKey("Vellmoor", "F8");
  ASSERT_TRUE(WaitUntil([&] { return PixelsNear(desk, 378, 330, 392, 420, magenta) > 20; })) << "the door is not outlined";
  EXPECT_GT(PixelsNear(desk, 0, 0, 80, 50, magenta), 20) << "the cog's hot spot is not outlined";

  // Dragged by its middle 128 pixels right and 149 down: a tenth and a fifth.
  desk.XDo("mousemove 512 372");
  desk.XDo("mousedown 1");
  for (int step = 1; step <= 4; ++step) desk.XDo("mousemove " + std::to_string(512 + 32 * step) + " " + std::to_string(372 + 149 * step / 4));
  desk.XDo("mouseup 1");
  ASSERT_TRUE(WaitUntil([&] { return PixelsNear(desk, 505, 480, 520, 570, 0xFFE600) > 20; })) << "the door did not follow";
  desk.PressKey("Vellmoor", "ctrl+s");
  const std::string after =
      "0.0100\r\n0.0100\r\n0.0500\r\n0.0500\r\nGameMenu\r\nthe cog\r\n"
      "0.4000\r\n0.6000\r\n0.6000\r\n0.8000\r\nTavern\r\nthe tavern's door";
  const std::string path = dir.Path() + "/txts/Town.txt";
  EXPECT_TRUE(WaitUntil([&] { return ReadFileBytes(path, kListLimit) != before; })) << "nothing written";
  EXPECT_EQ(ReadFileBytes(path, kListLimit), after);

  // The rectangles put away, the old place is the town's and the new one the door.
  desk.PressKey("Vellmoor", "F8");
  ASSERT_TRUE(WaitUntil([&] { return PixelsNear(desk, 500, 440, 780, 600, magenta) + PixelsNear(desk, 500, 440, 780, 600, 0xFFE600) == 0; }))
      << "the rectangles did not go";
  desk.XDo("mousemove 450 330 click 1");
  SDL_Delay(400);
  EXPECT_FALSE(PixelNear(desk, 200, 200, tavern)) << "the door still answers at its old place";
  desk.XDo("mousemove 640 521 click 1");
  const auto inTavern = [&] { return PixelNear(desk, 200, 200, tavern); };
  EXPECT_TRUE(WaitUntil(inTavern) || WaitUntil(inTavern)) << "the door does not answer at its new place";
  EXPECT_EQ(desk.StopGame(), 0);
}

}  // namespace
