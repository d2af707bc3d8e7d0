// The real game switched between a normal window and full screen at run time, on a
// screen that is not 16:9: the surface follows the new size, the picture keeps its
// shape between black bars, and the pointer still finds the buttons.
#include "Desktop.h"
#include "Fixture.h"

namespace {

constexpr uint32_t kRed = 0xC82828, kBlue = 0x2828C8;

bool WaitFor(Desktop& desk, int x, int y, uint32_t colour) {
  return WaitUntil([&] { return PixelNear(desk, x, y, colour, 24); });
}

bool WaitForSize(Desktop& desk, const std::string& size) {
  return WaitUntil([&] { return desk.WindowSize("Vellmoor") == size; });
}

TEST(EndToEnd, F11AndAltEnterSwitchBetweenAWindowAndFullScreen) {
  TempDir dir;
  dir.Picture("images/MainMenu.jpg", 0xC8, 0x28, 0x28, 64, 36);
  dir.Write("txts/MainMenu.txt", Button(0.1, 0.1, 0.3, 0.2, "Options", "Options"));
  dir.Picture("images/Options.jpg", 0x28, 0x28, 0xC8, 64, 36);
  dir.Write("txts/Options.txt", Button(0.1, 0.8, 0.3, 0.9, "PauseMenu", "Back"));
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});

  Desktop desk(1600, 1000);  // 16:10
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--window", "960x540"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  EXPECT_TRUE(WaitForSize(desk, "960x540")) << desk.WindowSize("Vellmoor");
  ASSERT_TRUE(WaitFor(desk, 800, 500, kRed)) << "the main menu was not painted";
  // The missing track is reported a moment after the start; the keys go to the game.
  if (desk.WaitForWindow("Error", true, 3)) {
    desk.PressKey("Error", "Return");
    ASSERT_TRUE(desk.WaitForWindow("Error", false));
  }

  // Full screen: 1600 × 1000, the picture 1600 × 900 between bars 50 high.
  desk.PressKey("Vellmoor", "F11");
  ASSERT_TRUE(WaitForSize(desk, "1600x1000")) << desk.WindowSize("Vellmoor");
  EXPECT_TRUE(WaitFor(desk, 1590, 940, kRed)) << "the picture was not repainted at the new size";
  EXPECT_TRUE(WaitFor(desk, 800, 20, 0x000000)) << "no black bar above";
  EXPECT_TRUE(WaitFor(desk, 800, 980, 0x000000)) << "no black bar below";
  // The button spans x 160..480 and y 92.5..185 of the 1600 × 925 surface, which
  // starts 50 pixels down: its left edge shows at x 160 when hovered.
  desk.XDo("mousemove 320 190");
  EXPECT_TRUE(WaitFor(desk, 160, 190, 0x000000)) << "the pointer is not mapped into the picture";

  // Alt+Enter goes back to the window, and the game still answers a click.
  desk.PressKey("Vellmoor", "alt+Return");
  ASSERT_TRUE(WaitForSize(desk, "960x540")) << desk.WindowSize("Vellmoor");
  desk.XDo("mousemove --window " + desk.FindWindow("Vellmoor") + " 192 80");
  desk.XDo("click 1");
  EXPECT_TRUE(WaitFor(desk, 800, 500, kBlue)) << "the click after switching did not open the options";
  EXPECT_TRUE(desk.GameRunning());
  EXPECT_EQ(desk.StopGame(), 0);
}

}  // namespace
