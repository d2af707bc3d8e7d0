// Buttons the game draws itself when the story ships a frame picture: the frame cut in
// three by three around each labelled button, its label in the middle; records without
// a label, and stories without the picture, look as they always did.
#include "Fixture.h"
#include "overlay/DrawnButtons.h"

#include <cstdlib>

namespace {

constexpr uint32_t kGrey = 0x808080, kRed = 0xC00000, kWhite = 0xFFFFFF;

struct MenuOnSurface {
  explicit MenuOnSurface(const std::string& root)
      : canvas(1920, 1105), form({canvas, random, dialogs, mixer}, 1920, 1080, root) {}
  void Show() {
    form.GameState = StateMenu;
    form.LoadMenu("MainMenu");
  }
  // Dark pixels (text) inside the rectangle.
  int DarkPixels(int left, int top, int right, int bottom) const {
    int dark = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) dark += (canvas.PixelAt(x, y) & 0xFFFFFF) < 0x404040;
    return dark;
  }
  SurfaceCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

void WriteMenu(const TempDir& dir) {
  dir.Picture("images/MainMenu.jpg", 128, 128, 128, 32, 18);
  // (192, 111)-(576, 221) with a label; (960, 553)-(1344, 663) without one.
  dir.Write("txts/MainMenu.txt", Join({Button(0.1, 0.1, 0.3, 0.2, "NewGame", "New Game"),
                                       Button(0.5, 0.5, 0.7, 0.6, "ExitGame", "")}));
}

TEST(DrawnButtons, ALabelledButtonGetsTheFrameAndItsLabel) {
  TempDir dir;
  WriteMenu(dir);
  dir.Frame("images/Button.png", 9, 9, 3, kRed, kWhite);  // a red ring three pixels wide
  MenuOnSurface m(dir.Path());
  m.Show();
  auto near = [](uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
      if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 24) return false;
    return true;
  };
  EXPECT_TRUE(near(m.canvas.PixelAt(193, 112), kRed)) << std::hex << m.canvas.PixelAt(193, 112) << " corner";
  EXPECT_TRUE(near(m.canvas.PixelAt(380, 112), kRed)) << "the top edge, stretched along";
  EXPECT_TRUE(near(m.canvas.PixelAt(200, 166), kWhite)) << "the middle, stretched both ways";
  EXPECT_TRUE(near(m.canvas.PixelAt(190, 166), kGrey)) << "nothing outside the button";
  EXPECT_GT(m.DarkPixels(200, 120, 568, 212), 50) << "the label is written on the button";
  EXPECT_TRUE(near(m.canvas.PixelAt(1100, 600), kGrey)) << "a record without a label draws nothing";

  // The hover outline is drawn over the frame, as on a painted button.
  m.form.HoverButton(1);
  EXPECT_EQ(m.canvas.PixelAt(192, 166) & 0xFFFFFF, 0x000000u);
}

TEST(DrawnButtons, WithoutThePictureTheBackgroundAloneShows) {
  TempDir dir;
  WriteMenu(dir);
  MenuOnSurface m(dir.Path());
  m.Show();
  EXPECT_EQ(m.DarkPixels(200, 120, 568, 212), 0);
  EXPECT_FALSE(DrawnButtonsOn(m.form));
}

TEST(DrawnButtons, CornersKeepTheirSizeUntilTheButtonIsTooSmall) {
  // A 30 × 30 frame has corners of 10; on a 1920 screen they stay 10.
  auto pieces = FramePieces(30, 30, {100, 100, 300, 160}, 1.0);
  EXPECT_EQ(pieces[0].To.Right - pieces[0].To.Left, 10);
  EXPECT_EQ(pieces[8].To.Left, 290);
  EXPECT_EQ(pieces[4].From.Left, 10);
  EXPECT_EQ(pieces[4].From.Right, 20);
  // On a half-size screen they are half as big; on a tiny button at most half of it.
  EXPECT_EQ(FramePieces(30, 30, {0, 0, 200, 60}, 0.5)[0].To.Right, 5);
  auto tiny = FramePieces(30, 30, {0, 0, 8, 6}, 1.0);
  EXPECT_EQ(tiny[0].To.Right, 4);
  EXPECT_EQ(tiny[0].To.Bottom, 3);
}

}  // namespace
