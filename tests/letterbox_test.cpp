// Screens that are not 16:9: the picture keeps its 16:9 shape in the middle of the
// window, with black bars around it, copied unscaled.
#include "Fixture.h"
#include "dialogue/Script.h"
#include "platform/Letterbox.h"

#include <SDL.h>

namespace {

TEST(Letterbox, TheLargestSixteenByNineAreaCentredInTheWindow) {
  struct Case {
    int w, h;
    PictureArea area;
  } cases[] = {
      {1920, 1080, {0, 0, 1920, 1080}},    // 16:9: the whole window, as ever
      {3840, 2160, {0, 0, 3840, 2160}},
      {1280, 1024, {0, 152, 1280, 720}},   // 5:4: bars above and below
      {1920, 1200, {0, 60, 1920, 1080}},   // 16:10
      {2560, 1080, {320, 0, 1920, 1080}},  // 21:9: bars left and right
      {1366, 768, {0, 0, 1365, 768}},      // nearly 16:9: whole pixels, no stretch
  };
  for (const Case& c : cases) EXPECT_EQ(FitSixteenByNine(c.w, c.h), c.area) << c.w << "x" << c.h;
}

Picture Solid(uint32_t rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 6, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xFF000000 | rgb);
  return Picture::FromSurface(s, "solid", false);
}

uint32_t WindowPixel(SDL_Surface* s, int x, int y) {
  const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xFFFFFF;
}

// A dialogue screen with a portrait and a long line, painted for a window of the given
// size and shown in it.
struct LetterboxedDialogue {
  LetterboxedDialogue(int windowWidth, int windowHeight)
      : area(FitSixteenByNine(windowWidth, windowHeight)),
        canvas(area.Width, area.Height + 25),
        form({canvas, random, dialogs, mixer}, area.Width, area.Height),
        window(SDL_CreateRGBSurfaceWithFormat(0, windowWidth, windowHeight, 32, SDL_PIXELFORMAT_RGB888)) {
    SDL_FillRect(window, nullptr, 0xFF00FF);  // anything not painted shows magenta
    form.GameState = StateDialogue;
    form.SpHasImg = true;
    form.SpeakerImg = Solid(kPortrait);
    form.Speaker = "Aldric the Miller";
    // As long a line as the story has: 89 characters, wrapped as the runner does.
    form.LineSaid = WrapForDisplay(
        "Whatever the weather, my wheel must turn; were the millpond dry, we would all go hungry.",
        kSpokenWidth).Text;
    form.Redraw();
    ShowInArea(canvas.Surface(), window, area);
  }
  ~LetterboxedDialogue() { SDL_FreeSurface(window); }
  static constexpr uint32_t kPortrait = 0x4060A0;
  PictureArea area;
  SurfaceCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
  SDL_Surface* window;
};

TEST(Letterbox, BarsAreBlackThePictureIsCopiedUnscaledAndTextStaysOffThePortrait) {
  for (auto [w, h] : {std::pair{1280, 1024}, {2560, 1080}}) {
    LetterboxedDialogue d(w, h);
    const PictureArea& a = d.area;
    EXPECT_EQ(d.form.W, a.Width);
    EXPECT_EQ(d.form.H, a.Height + 25);
    int outside = 0, differ = 0, inBand = 0;
    const int bandLeft = static_cast<int>(std::nearbyint(a.Width - (d.form.H / 75.0) * 50));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t shown = WindowPixel(d.window, x, y);
        if (!a.Contains(x, y)) {
          outside += shown != 0;
          continue;
        }
        uint32_t painted = d.canvas.PixelAt(x - a.X, y - a.Y);
        differ += shown != painted;
        if (x - a.X >= bandLeft) inBand += painted != LetterboxedDialogue::kPortrait;
      }
    EXPECT_EQ(outside, 0) << w << "x" << h << ": bar pixels that are not black";
    EXPECT_EQ(differ, 0) << w << "x" << h << ": picture pixels not copied one to one";
    EXPECT_EQ(inBand, 0) << w << "x" << h << ": text over the portrait";
    // The line really was written (the frame holds text left of the band).
    int ink = 0;
    for (int y = 0; y < a.Height / 3; ++y)
      for (int x = 0; x < bandLeft; ++x) ink += d.canvas.PixelAt(x, y) == 0;
    EXPECT_GT(ink, 100) << w << "x" << h;
  }
}

}  // namespace
