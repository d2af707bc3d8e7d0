// The real game binary on a private X display: hover, click, the exit question and
// an error report, seen in screenshots as a player would see them.
#include "Desktop.h"
#include "Fixture.h"
#include "overlay/MessageBox.h"
#include "TownFixture.h"

#include <cstdlib>
#include <sys/wait.h>

namespace {

constexpr uint32_t kRed = 0xC82828, kBlue = 0x2828C8;

// Fails the test unless the screenshot's pixel is near the colour.
void ExpectPixel(Desktop& desk, int x, int y, uint32_t colour, const char* what) {
  SDL_Surface* shot = desk.Screenshot();
  ASSERT_NE(shot, nullptr) << "no screenshot";
  uint32_t seen = Desktop::Pixel(shot, x, y);
  SDL_FreeSurface(shot);
  EXPECT_TRUE(Near(seen, colour)) << what << ": pixel " << x << "," << y << " is " << std::hex << seen
                                  << ", wanted about " << colour;
}

// Waits (up to 5 s) until the pixel is near the colour: the game repaints on its own time.
bool WaitForPixel(Desktop& desk, int x, int y, uint32_t colour) {
  return WaitUntil([&] { return PixelNear(desk, x, y, colour); });
}

uint32_t Rgb(TColor c) { return (uint32_t{c.R} << 16) | (uint32_t{c.G} << 8) | c.B; }

// Whether one of the game's boxes with this caption band shows: the band crosses the
// middle of the screen somewhere down the centre column.
bool BoxShown(Desktop& desk, TColor band, int width, int height) {
  SDL_Surface* shot = desk.Screenshot();
  if (!shot) return false;
  bool seen = false;
  for (int y = 0; y < height && !seen; y += 2) seen = Near(Desktop::Pixel(shot, width / 2, y), Rgb(band), 6);
  SDL_FreeSurface(shot);
  return seen;
}

// Waits (up to 5 s) until the box shows, or with `shown` false until it is gone.
bool WaitForBox(Desktop& desk, TColor band, bool shown = true, int width = 1280, int height = 720) {
  return WaitUntil([&] { return BoxShown(desk, band, width, height) == shown; });
}

TEST(EndToEnd, HoverClickErrorAndTheExitQuestionInTheRealGame) {
  TempDir dir;
  dir.Picture("images/MainMenu.jpg", 0xC8, 0x28, 0x28, 64, 36);
  dir.Write("txts/MainMenu.txt", Button(0.1, 0.1, 0.3, 0.2, "Options", "Options"));
  dir.Picture("images/Options.jpg", 0x28, 0x28, 0xC8, 64, 36);
  dir.Write("txts/Options.txt", Join({Button(0.1, 0.8, 0.3, 0.9, "PauseMenu", "Back"),
                                      Button(0.5, 0.1, 0.7, 0.2, "Nowhere", "A menu that is missing")}));
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});  // a track that is not there

  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path());
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  ASSERT_TRUE(WaitForPixel(desk, 640, 360, kRed)) << "the main menu was not painted";

  // The surface is 1280 × 745; the button spans x 128..384 and y 74..149.
  desk.XDo("mousemove 256 110");
  ASSERT_TRUE(WaitForPixel(desk, 128, 110, 0x000000)) << "no outline on the hovered button";
  ExpectPixel(desk, 124, 110, kRed, "outside the outline");
  ExpectPixel(desk, 256, 110, kRed, "inside the outline");

  desk.XDo("click 1");
  EXPECT_TRUE(WaitForPixel(desk, 640, 360, kBlue)) << "the click did not open the options menu";
  ExpectPixel(desk, 128, 110, kBlue, "no outline after the screen changed");

  // A button whose menu is missing: the error is reported in the game's own box, on
  // an X server without core fonts, and the game goes on.
  desk.XDo("mousemove 768 110");
  desk.XDo("click 1");
  ASSERT_TRUE(WaitForBox(desk, kErrorBand)) << "no error report";
  EXPECT_TRUE(desk.FindWindow("Error").empty()) << "the report must be the game's own, not a desktop box";
  desk.PressKey("Vellmoor", "Return");
  EXPECT_TRUE(WaitForBox(desk, kErrorBand, false)) << "Return did not close the error report";
  EXPECT_TRUE(desk.GameRunning());
  ExpectPixel(desk, 640, 360, kBlue, "the screen after the error");
  // Escape in the report goes on too: it must not be taken as the way to quit.
  desk.XDo("click 1");
  ASSERT_TRUE(WaitForBox(desk, kErrorBand)) << "no second error report";
  desk.PressKey("Vellmoor", "Escape");
  EXPECT_TRUE(WaitForBox(desk, kErrorBand, false)) << "Escape did not close the error report";
  SDL_Delay(300);
  EXPECT_TRUE(desk.GameRunning()) << "Escape in the error report must not end the game";

  // Escape asks whether to quit; Escape in the question answers No.
  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(WaitForBox(desk, kQuestionBand)) << "Escape did not ask whether to quit";
  desk.PressKey("Vellmoor", "Escape");
  EXPECT_TRUE(WaitForBox(desk, kQuestionBand, false)) << "No did not close the question";
  SDL_Delay(300);
  EXPECT_TRUE(desk.GameRunning()) << "No must not end the game";
  ExpectPixel(desk, 640, 360, kBlue, "the screen after No");

  // Asked to end while the question is open, the game ends cleanly, box and all.
  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(WaitForBox(desk, kQuestionBand)) << "no second question";
  EXPECT_EQ(desk.StopGame(), 0) << "the game must end cleanly when asked to, even with a box open";
}

TEST(EndToEnd, ReturnInTheExitQuestionKeepsTheGameAndYEndsIt) {
  TempDir dir;
  WriteMinimalMenus(dir);
  // A playlist, so that no report of a missing one takes the keys meant for the question.
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});
  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path());
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  // Keys only once the game shows its menu: a busy machine may take a while.
  ASSERT_TRUE(WaitForPixel(desk, 640, 360, kRed)) << "the main menu was not painted";
  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(WaitForBox(desk, kQuestionBand)) << "Escape did not ask whether to quit";
  desk.PressKey("Vellmoor", "Return");
  EXPECT_TRUE(WaitForBox(desk, kQuestionBand, false)) << "Return did not answer the question";
  SDL_Delay(300);
  EXPECT_TRUE(desk.GameRunning()) << "Return must answer No and keep the game";

  desk.PressKey("Vellmoor", "Escape");
  ASSERT_TRUE(WaitForBox(desk, kQuestionBand)) << "no second question";
  desk.PressKey("Vellmoor", "y");
  for (int i = 0; i < 50 && desk.GameRunning(); ++i) SDL_Delay(100);
  EXPECT_FALSE(desk.GameRunning()) << "Y must end the game";
}

// The fixture's town with an opening list, so --warp can start from it, and a
// playlist whose track is not there: silent, without a report.
void WriteWarpTown(const TempDir& dir) {
  WriteTownData(dir);
  WriteOpeningLists(dir, "Open");
  dir.Write("soundtrack/MasterFile.txt", {"1", "silence", "60"});
}

TEST(EndToEnd, WarpOpensTheDialogueAndF3ShowsTheInspector) {
  TempDir dir;
  WriteWarpTown(dir);
  dir.Write("dial/Scene.txt", {"MET", "", "WWWWWWWWWWWWWWWWWWWW", "%%", "==", "=="});

  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--warp", "Scene", "--set", "MET"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  // The dialogue screen is white, and its first line is written at (W/20, 2 * (H/14)):
  // on a 1280 × 745 surface that is x from 64, y from 106.
  ASSERT_TRUE(WaitForPixel(desk, 900, 600, 0xFFFFFF)) << "no dialogue screen";
  EXPECT_GT(DarkPixels(desk, 64, 100, 500, 150), 200) << "the spoken line is not written";
  EXPECT_EQ(DarkPixels(desk, 64, 300, 500, 350), 0) << "ink where no line is written";

  desk.PressKey("Vellmoor", "F3");
  EXPECT_TRUE(WaitForPixel(desk, 1260, 14, 0xFFFFE6)) << "F3 did not show the inspector";
  EXPECT_EQ(desk.StopGame(), 0);
}

// Waits (up to 5 s) until the rectangle holds more than `least` dark pixels.
bool WaitForInk(Desktop& desk, int left, int top, int right, int bottom, int least) {
  return WaitUntil([&] { return DarkPixels(desk, left, top, right, bottom) > least; });
}

TEST(EndToEnd, TheKeyOneChoosesTheFirstAnswer) {
  TempDir dir;
  WriteWarpTown(dir);
  // A question without words and two answers; only the first leads to a line.
  dir.Write("dial/Choice.txt", {"", "", "", "", "Left.", "one", "", "Right.", "two", "%%",
                                "one", "", "WWWWWWWWWWWWWWWWWWWW", "%%", "==", "=="});

  Desktop desk(1280, 720);
  ASSERT_TRUE(desk.Ready()) << "Xvfb did not start";
  desk.Launch(VELLMOOR_BINARY, dir.Path(), {}, {"--warp", "Choice"});
  ASSERT_TRUE(desk.WaitForWindow("Vellmoor")) << "the game's window did not appear";
  ASSERT_TRUE(WaitForPixel(desk, 900, 600, 0xFFFFFF)) << "no dialogue screen";
  // The answers start four units of H div 13 (57 pixels) down: y from 228.
  ASSERT_TRUE(WaitForInk(desk, 64, 228, 500, 300, 20)) << "the answers are not written";
  EXPECT_EQ(DarkPixels(desk, 64, 100, 500, 150), 0) << "the question has no words";

  desk.PressKey("Vellmoor", "5");  // there is no fifth answer
  SDL_Delay(300);
  EXPECT_EQ(DarkPixels(desk, 64, 100, 500, 150), 0) << "a key without an answer chose something";
  desk.PressKey("Vellmoor", "1");
  EXPECT_TRUE(WaitForInk(desk, 64, 100, 500, 150, 200)) << "1 did not choose the first answer";
  EXPECT_EQ(desk.StopGame(), 0);
}

TEST(EndToEnd, AWarpThatCannotStartExitsWithTwo) {
  TempDir dir;
  WriteTownData(dir);
  for (const char* args : {"--warp Nowhere", "--warp Sit --attr 12=1", "--time 5", "--warp Sit --load 2"}) {
    // A warp that is not refused starts the game, which the timeout ends.
    std::string command = "cd '" + dir.Path() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 20 '" +
                          VELLMOOR_BINARY + "' " + args + " 2>/dev/null";
    int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << args;
    EXPECT_EQ(WEXITSTATUS(status), 2) << args;
  }
}

}  // namespace
