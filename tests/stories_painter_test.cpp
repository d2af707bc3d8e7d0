// The Stories screen as painted on an in-memory surface: each row shows its story's
// main menu picture, the highlight is outlined, and at every text size each text stays
// inside its frame.
#include "Fixture.h"
#include "menus/StoriesScreen.h"
#include "platform/Picture.h"
#include "render/StoriesPainter.h"

#include <algorithm>

namespace {

Picture Solid(const TempDir& dir, const std::string& name, uint8_t r, uint8_t g, uint8_t b) {
  dir.Picture(name, r, g, b, 32, 18);
  return Picture::FromFile(dir.Path() + "/" + name, false);
}

LibraryEntry Entry(const std::string& title, const std::string& author, Picture picture, EndingsSeenCount endings = {}) {
  LibraryEntry e;
  e.Title = title;
  e.Author = author;
  e.MenuPicture = std::move(picture);
  e.Endings = endings;
  return e;
}

uint32_t Rgb(TColor c) { return (uint32_t{c.R} << 16) | (uint32_t{c.G} << 8) | c.B; }

bool Within(const TRect& r, int x, int y, int slack) {
  return x >= r.Left - slack && x < r.Right + slack && y >= r.Top - slack && y < r.Bottom + slack;
}

class StoriesPainter : public ::testing::Test {
protected:
  void SetUp() override {
    StartPictures();
    screen.Entries.push_back(Entry("Vellmoor", "The Vellmoor developers", Solid(dir, "red.png", 220, 20, 20), {2, 5}));
    screen.Entries.push_back(Entry("The Fen Road Beyond the Old Peat Cuttings and the Mill", "A. Reeve of Fenwick",
                                   Solid(dir, "blue.png", 20, 20, 220)));
    screen.Entries.push_back(Entry("Cut Short", "", Picture()));
    screen.Entries.back().Problem = "/home/reeve/Cut.vellmoor: is not a story file";
  }
  TempDir dir;
  StoriesScreen screen;
};

TEST_F(StoriesPainter, EachRowShowsItsStorysPictureAndTheHighlightIsOutlined) {
  SurfaceCanvas c(1280, 745);
  screen.Selected = 1;
  PaintStories(c, screen, 1280, 720, {});
  const StoriesLayout l = LayOutStories(1280, 720);
  auto middle = [&](size_t row) {
    const TRect p = RowParts(l.Rows[row]).Picture;
    return c.PixelAt((p.Left + p.Right) / 2, (p.Top + p.Bottom) / 2);
  };
  EXPECT_EQ(middle(0), 0xDC1414u);
  EXPECT_EQ(middle(1), 0x1414DCu);
  EXPECT_NE(middle(2), 0xDC1414u) << "a story without a picture shows none";
  const int midY = (l.Rows[1].Top + l.Rows[1].Bottom) / 2;
  EXPECT_EQ(c.PixelAt(l.Rows[1].Left, midY), 0x000000u) << "the highlighted row is outlined";
  EXPECT_NE(c.PixelAt(l.Rows[0].Left, (l.Rows[0].Top + l.Rows[0].Bottom) / 2), 0x000000u);
  EXPECT_EQ(c.PixelAt(5, 5), Rgb(kStoriesPage));
  // The rows not filled stay page.
  EXPECT_EQ(c.PixelAt((l.Rows[3].Left + l.Rows[3].Right) / 2, (l.Rows[3].Top + l.Rows[3].Bottom) / 2), Rgb(kStoriesPage));

  screen.Selected = screen.AddItem();
  PaintStories(c, screen, 1280, 720, {});
  EXPECT_EQ(c.PixelAt(l.AddButton.Left, (l.AddButton.Top + l.AddButton.Bottom) / 2), 0x000000u);
  EXPECT_NE(c.PixelAt(l.Rows[1].Left, midY), 0x000000u);
}

// At each text size, on a small and a large window, every text fits its frame (smaller
// where it must), and nothing is drawn on the page outside the frames.
TEST_F(StoriesPainter, EveryTextStaysInItsFrameAtEachTextSize) {
  screen.Message = "/home/reeve/Downloads/A story with a long name.vellmoor: is not a story file, or it is cut short "
                   "(not an archive)";
  for (auto [W, H] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{960, 540}}) {
    SurfaceCanvas c(W, H + 25);
    const StoriesLayout l = LayOutStories(W, H);
    std::vector<TRect> frames = l.Rows;
    frames.insert(frames.end(), {l.Heading, l.AddButton, l.MessageLine});
    for (int step = 0; step < 3; ++step) {
      SCOPED_TRACE(std::to_string(W) + "x" + std::to_string(H) + " text size " + std::to_string(step));
      StoriesLook look;
      look.TextStep = step;
      EXPECT_EQ(StoriesTextsClipped(c, screen, W, H, look), std::vector<std::string>{});
      PaintStories(c, screen, W, H, look);
      int outside = 0;
      for (int y = 0; y < H; y += 2)
        for (int x = 0; x < W; x += 2) {
          if (std::any_of(frames.begin(), frames.end(), [&](const TRect& r) { return Within(r, x, y, 2); })) continue;
          outside += c.PixelAt(x, y) != Rgb(kStoriesPage);
        }
      EXPECT_EQ(outside, 0) << "pixels drawn outside the frames";
    }
  }
}

// A text too long for its frame even at the smallest step is named, and clipped.
TEST_F(StoriesPainter, ATextThatCannotFitIsNamed) {
  SurfaceCanvas c(1280, 745);
  screen.Entries[0].Author = std::string(400, 'W');
  const std::vector<std::string> clipped = StoriesTextsClipped(c, screen, 1280, 720, {});
  ASSERT_EQ(clipped.size(), 1u);
  EXPECT_EQ(clipped[0].rfind("author: by WWW", 0), 0u);
}

}  // namespace
