// The renderer, drawn into a real in-memory surface and checked pixel by pixel, and
// through a recording canvas for the font sizes each screen asks for.
#include "Fixture.h"

#include <SDL.h>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

// A picture of one colour per column, stretched wide by the renderer.
Picture Stripes(std::initializer_list<uint32_t> colours, bool transparent = false) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(colours.size()), 1, 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
  int x = 0;
  for (uint32_t c : colours) static_cast<uint32_t*>(s->pixels)[x++] = 0xFF000000 | c;
  return Picture::FromSurface(s, "stripes", transparent);
}

struct PixelGame {
  // A window of 400 × 300: the surface is 400 × 325.
  PixelGame() : canvas(400, 325), form({canvas, random, dialogs, mixer}, 400, 300) {}
  // Paints a grey menu whose one button, with these edges, is hovered.
  void DrawHoveredButton(double left, double top, double right, double bottom) {
    form.GameState = StateMenu;
    form.Img = Stripes({0x808080});
    CA r;
    r[1] = left, r[2] = top, r[3] = right, r[4] = bottom;
    form.BCoor = {r};
    form.BAct = 1;
    form.Redraw();
  }
  SurfaceCanvas canvas;
  ScriptedRandom random;
  ScriptedDialogs dialogs;
  RecordingMixer mixer;
  TForm1 form;
};

TEST(Render, TheHoverOutlineIsThreePixelsCentredOnTheRoundedEdges) {
  PixelGame g;
  TForm1& f = g.form;
  // 0.25 × 400 = 100, 0.2 × 325 = 65, 0.5 × 400 = 200, 0.6 × 325 = 195.
  g.DrawHoveredButton(0.25, 0.2, 0.5, 0.6);
  struct Probe {
    int x, y;
    uint32_t colour;
  } probes[] = {
      {98, 120, 0x808080}, {99, 120, kBlack}, {100, 120, kBlack}, {101, 120, kBlack},
      {102, 120, 0x808080},                                         // left edge
      {198, 120, kBlack},  {199, 120, kBlack}, {200, 120, kBlack}, {201, 120, 0x808080},  // right
      {150, 63, 0x808080}, {150, 64, kBlack}, {150, 66, kBlack}, {150, 67, 0x808080},    // top
      {150, 195, kBlack},  {150, 196, 0x808080},                    // bottom
      {150, 120, 0x808080},                                         // inside stays clear
  };
  for (const Probe& p : probes)
    EXPECT_EQ(g.canvas.PixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;

  f.BAct = 0;
  f.Redraw();
  EXPECT_EQ(g.canvas.PixelAt(100, 120), 0x808080u);
}

TEST(Render, TheIntroIsPlainWhite) {
  PixelGame g;
  SDL_FillRect(g.canvas.Surface(), nullptr, 0xFF123456);
  g.form.GameState = StateIntro;
  g.form.Redraw();
  for (auto [x, y] : {std::pair{0, 0}, {399, 324}, {200, 160}}) EXPECT_EQ(g.canvas.PixelAt(x, y), kWhite);
}

TEST(Render, TheSkySlidesThreeWidthsOverADay) {
  PixelGame g;
  TForm1& f = g.form;
  f.GameState = StateTown;
  f.SkyImage = Stripes({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});  // each stripe one width
  struct Case {
    int32_t time;
    int x;
    uint32_t colour;
  } cases[] = {
      {0, 0, 0xFF0000},   {0, 399, 0xFF0000},      // dawn: the first quarter
      {720, 0, 0x00FF00},                          // noon: left edge at -600
      {720, 199, 0x00FF00}, {720, 200, 0x0000FF},  // 600 + 200 = 800, the third stripe
      {1440, 0, 0xFF0000},                         // a new day jumps back
      {1439, 399, 0xFFFF00},                       // dusk: the last stripe fills the screen
  };
  for (const Case& c : cases) {
    f.GameTime = c.time;
    f.Redraw();
    EXPECT_EQ(g.canvas.PixelAt(c.x, 10), c.colour) << "time " << c.time << " x " << c.x;
  }
  f.GameTime = 0;
  f.Redraw();
  EXPECT_EQ(g.canvas.PixelAt(0, 325 / 2 - 1), 0xFF0000u);  // the sky covers the top half
}

// Where the town picture is clear and the sky does not reach, the town shows white,
// never the screen painted before it.
TEST(Render, TheTownIsPaintedOverAClearedSurface) {
  PixelGame g;
  TForm1& f = g.form;
  SDL_FillRect(g.canvas.Surface(), nullptr, 0xFFAA0000);  // the last screen: all red
  f.GameState = StateTown;
  f.SkyImage = Stripes({0x0000FF});
  f.TownImg = Stripes({0x00FF00, 0x00FF00}, true);
  SDL_FillRect(f.TownImg.Surface(), nullptr, 0x00000000);  // wholly clear
  f.Redraw();
  EXPECT_EQ(g.canvas.PixelAt(200, 10), 0x0000FFu);  // the sky
  EXPECT_EQ(g.canvas.PixelAt(200, 250), kWhite);   // below it, through the clear town
}

TEST(Render, TheActionPanelFillsItsRectangleOverThePlace) {
  PixelGame g;
  TForm1& f = g.form;
  f.GameState = StateActionResult;
  f.Img = Stripes({0x808080});
  f.ActionImg = Stripes({0x00AA00});
  f.Redraw();
  // (400 div 5, 325 div 8) to ((400 div 5) × 4, (325 div 8) × 7) = (80, 40) to (320, 280).
  struct Probe {
    int x, y;
    uint32_t colour;
  } probes[] = {{80, 40, 0x00AA00}, {79, 40, 0x808080}, {80, 39, 0x808080},
                {319, 279, 0x00AA00}, {320, 279, 0x808080}, {319, 280, 0x808080}};
  for (const Probe& p : probes)
    EXPECT_EQ(g.canvas.PixelAt(p.x, p.y), p.colour) << p.x << "," << p.y;
}

TEST(Render, AWhiteDialogueWithThePortraitBandAtTheRight) {
  PixelGame g;
  TForm1& f = g.form;
  f.GameState = StateDialogue;
  f.SpeakerImg = Stripes({0x0000AA});
  f.SpHasImg = true;
  f.Redraw();
  // round(400 - (325 / 75) × 50) = round(183.33) = 183.
  EXPECT_EQ(g.canvas.PixelAt(182, 100), kWhite);
  EXPECT_EQ(g.canvas.PixelAt(183, 100), 0x0000AAu);
  f.SpHasImg = false;
  f.Redraw();
  EXPECT_EQ(g.canvas.PixelAt(300, 100), kWhite);
}

TEST(Render, TextIsDrawnInBlackWithoutABackground) {
  PixelGame g;
  TForm1& f = g.form;
  f.GameState = StateSubMenu;
  f.Img = Stripes({0x808080});
  f.LineSaid = "The game has been saved to Save1";
  f.Redraw();
  int dark = 0, other = 0;
  for (int y = 162; y < 200; ++y)
    for (int x = 200; x < 400; ++x) {
      uint32_t p = g.canvas.PixelAt(x, y);
      if (p == kWhite) ++other;  // an opaque text box would be white
      if (p < 0x404040) ++dark;
    }
  EXPECT_GT(dark, 20);
  EXPECT_EQ(other, 0);
  EXPECT_EQ(g.canvas.PixelAt(100, 100), 0x808080u);
}

// Five digits fit between the count's place and the coin; a longer count (or one with
// a sign) is written smaller to stay in that room, never under the coin.
TEST(Render, ACoinCountOfManyDigitsIsWrittenSmallerToStayBesideTheCoin) {
  TempDir dir;
  HeadlessGame g(dir.Path());  // 1920 × 1080
  TForm1& f = g.form;
  f.GameState = StateTown;
  g.canvas.FontSize = 50;
  const int room = g.canvas.TextWidth("00000");
  const struct {
    int32_t coins;
    bool fullSize;
  } cases[] = {{0, true}, {99999, true}, {-9999, true}, {724857, false}, {-99999, false},
               {2147483647, false}, {-2147483647 - 1, false}};
  for (const auto& c : cases) {
    const std::string text = std::to_string(c.coins);
    SCOPED_TRACE(text);
    f.Attrib[0] = c.coins;
    g.canvas.Log.clear();
    f.Redraw();
    std::string line;
    for (const std::string& l : g.canvas.Find("TextOut"))
      if (l.size() > text.size() && l.compare(l.size() - text.size() - 1, std::string::npos, " " + text) == 0) line = l;
    ASSERT_FALSE(line.empty());
    int x = 0, y = 0, size = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "TextOut %d,%d Blackadder ITC %d", &x, &y, &size), 3) << line;
    EXPECT_EQ(x, 1920 - 280);
    if (c.fullSize) {
      EXPECT_EQ(line, "TextOut 1640,970 Blackadder ITC 50 " + text);
      continue;
    }
    EXPECT_LT(size, 50);
    g.canvas.FontSize = size;
    EXPECT_LE(g.canvas.TextWidth(text), room) << "it ends before the coin";
    g.canvas.FontSize = 50;
  }
}

TEST(Render, EachScreenAsksForItsFontSize) {
  TempDir dir;
  HeadlessGame g(dir.Path());  // 1920 × 1080
  TForm1& f = g.form;
  f.LineSaid = "line";
  f.Speaker = "Reeve";
  f.Texts = {"credit"};
  f.Creds = 1000;
  f.Timer3.SetEnabled(true);
  struct Case {
    int32_t state;
    std::string text;
  } cases[] = {
      {StateSubMenu, "TextOut 960,540 DejaVu Sans 42 line"},
      {StateActionResult, "TextRect 471,212,1449,868 at 471,212 DejaVu Sans 32 line"},
      {StateDialogue, "TextOut 96,72 Blackadder ITC 27 Reeve"},
      {StateDiceGame, "TextOut 1536,360 Blackadder ITC 21 line"},
      {StateCredits, "TextOut 480,100 Blackadder ITC 38 credit"},
      {StateTown, "TextOut 1640,970 Blackadder ITC 50 0"},
  };
  for (const Case& c : cases) {
    g.canvas.Log.clear();
    f.GameState = c.state;
    f.Redraw();
    EXPECT_EQ(g.canvas.Find(c.text.substr(0, c.text.find(' ', 8))).size() > 0, true) << c.text;
    bool found = false;
    for (const std::string& line : g.canvas.Log) found = found || line == c.text;
    EXPECT_TRUE(found) << "state " << c.state << " wanted " << c.text;
  }
}

TEST(Render, TheDiceTableShowsDiceOnlyWhileARoundRuns) {
  TempDir dir;
  HeadlessGame g(dir.Path());
  TForm1& f = g.form;
  f.GameState = StateDiceGame;
  f.LineSaid = "He has got 7";
  f.Dices[1] = {0, 100, 200, 0, 0, 3};
  f.Dices[2] = {0, 300, 400, 0, 0, 5};
  f.Redraw();
  EXPECT_TRUE(g.canvas.Find("TextOut").empty());
  EXPECT_EQ(g.canvas.Find("StretchDraw").size(), 1u);  // the table alone
  g.canvas.Log.clear();
  f.Timer3.SetEnabled(true);
  f.Redraw();
  // Each die is W div 13 = 147 pixels square.
  EXPECT_EQ(g.canvas.Find("StretchDraw 100,200,247,347").size(), 1u);
  EXPECT_EQ(g.canvas.Find("StretchDraw 300,400,447,547").size(), 1u);
  EXPECT_EQ(g.canvas.Find("TextOut 1536,360").size(), 1u);
}

}  // namespace

namespace {

// A transparent picture of three pixels: clear, half clear red, opaque blue.
Picture ClearHalfOpaque() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  auto* px = static_cast<uint32_t*>(s->pixels);
  px[0] = 0x00FF0000, px[1] = 0x80FF0000, px[2] = 0xFF0000FF;
  return Picture::FromSurface(s, "glass", true);
}

TEST(Render, TransparentPicturesKeepWhatIsBehindTheirClearPixels) {
  struct Case {
    const char* what;
    TRect r;
    int column[3];  // a pixel of each of the three source pixels
  } cases[] = {
      {"unscaled", {10, 10, 13, 11}, {10, 11, 12}},
      {"stretched", {10, 10, 40, 20}, {12, 22, 32}},
      {"unscaled, partly off the surface", {-1, 10, 2, 11}, {-1, 0, 1}},
  };
  for (const Case& c : cases) {
    SurfaceCanvas canvas(50, 30);
    Picture glass = ClearHalfOpaque();
    canvas.StretchDraw(c.r, glass);
    if (c.column[0] >= 0) {
      EXPECT_EQ(canvas.PixelAt(c.column[0], 10), 0xFFFFFFu) << c.what;
    }
    uint32_t half = canvas.PixelAt(c.column[1], 10);
    EXPECT_EQ(half >> 16, 0xFFu) << c.what;
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 0x7F, 2) << c.what;  // white half covered by red
    EXPECT_EQ(canvas.PixelAt(c.column[2], 10), 0x0000FFu) << c.what;
  }
}

}  // namespace

namespace {

bool IsBlack(const SurfaceCanvas& canvas, int x, int y) { return canvas.PixelAt(x, y) == 0x000000; }

TEST(Render, ButtonEdgesAreScaledInExtendedPrecisionBeforeRounding) {
  // On a surface 325 high, 0.1 × H is 32.5000000000000018 and 0.3 × H is
  // 97.4999999999999964: 33 and 97. Rounding the product to a double first gives the
  // exact halves 32.5 and 97.5, and the even neighbours 32 and 98.
  PixelGame g;
  g.DrawHoveredButton(0.25, 0.1, 0.5, 0.3);
  struct Probe {
    int y;
    bool black;
  } probes[] = {
      {31, false}, {32, true}, {34, true}, {35, false},  // top edge at 33, three pixels
      {94, false}, {95, true}, {97, true}, {98, false},  // bottom edge at 97 - 1 = 96
  };
  for (const Probe& p : probes) EXPECT_EQ(IsBlack(g.canvas, 150, p.y), p.black) << "row " << p.y;

  // The answers of a dialogue start at the same rounded corners, 3 pixels in.
  TempDir dir;
  HeadlessGame h(dir.Path(), 1920, 1080);  // 1920 × 1105: 0.1 × H is 111, 0.3 × H is 331
  CA a1, a2;
  a1[1] = 0.1, a1[2] = 0.1, a2[1] = 0.1, a2[2] = 0.3;
  h.form.BCoor = {a1, a2};
  h.form.Resp = {"Yes", "No"};
  h.form.GameState = StateDialogue;
  h.form.Redraw();
  EXPECT_EQ(h.canvas.Find("TextRect 195,114,").size(), 1u);
  EXPECT_EQ(h.canvas.Find("TextRect 195,334,").size(), 1u);
}

TEST(Render, AButtonReachingFarBeyondTheSurfaceIsOutlinedWhereItShows) {
  // A menu file may hold any edge: this button reaches far past both sides, so only
  // its top and bottom lines are on the surface, across its whole width.
  PixelGame g;
  g.DrawHoveredButton(-1e12, 0.2, 1e12, 0.6);  // rows 65 and 195
  for (int x : {0, 200, 399}) {
    EXPECT_TRUE(IsBlack(g.canvas, x, 65)) << x;
    EXPECT_TRUE(IsBlack(g.canvas, x, 194)) << x;
    EXPECT_FALSE(IsBlack(g.canvas, x, 120)) << x;
  }
}

TEST(Render, MenuMessagesUseTheFaceTheStoryScreensSetLast) {
  // The save menu sets only the size of its message: it writes in the canvas's first
  // face until a dialogue, the town, a dice round or the credits have set theirs.
  TempDir dir;
  HeadlessGame g(dir.Path());
  TForm1& f = g.form;
  f.LineSaid = "saved";
  struct Step {
    int32_t state;
    const char* messageFace;  // the face of the save menu's message painted next
  } steps[] = {
      {StateMenu, "DejaVu Sans"},
      {StateDialogue, "Blackadder ITC"},
      {StateMenu, "Blackadder ITC"},
  };
  for (const Step& s : steps) {
    f.GameState = s.state;
    f.Redraw();
    g.canvas.Log.clear();
    f.GameState = StateSubMenu;
    f.Redraw();
    EXPECT_EQ(g.canvas.Find(std::string("TextOut 960,540 ") + s.messageFace + " 42 saved").size(), 1u)
        << "after state " << s.state;
  }
}

}  // namespace

namespace {

// A 7 × 5 picture of distinct colours, with clear, half clear and opaque pixels.
Picture Patterned(bool transparent) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 7, 5, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) {
      uint32_t alpha = (x + y) % 3 == 0 ? 0x00 : (x + y) % 3 == 1 ? 0x80 : 0xFF;
      static_cast<uint32_t*>(s->pixels)[y * s->pitch / 4 + x] = alpha << 24 | (x * 36) << 16 | (y * 60) << 8 | 0x40;
    }
  return Picture::FromSurface(s, "pattern", transparent);
}

std::vector<uint32_t> Pixels(const SurfaceCanvas& canvas, int w, int h) {
  std::vector<uint32_t> all;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) all.push_back(canvas.PixelAt(x, y));
  return all;
}

TEST(Render, APictureDrawnAtOneSizeFrameAfterFrameLooksTheSameEveryFrame) {
  // From the second frame at a size, the canvas copies a scaled copy of the picture
  // instead of stretching it; every frame must show the same pixels as the first.
  struct Case {
    const char* what;
    bool transparent;
    TRect r;
  } cases[] = {
      {"opaque, enlarged", false, {3, 2, 40, 27}},
      {"opaque, shrunk", false, {0, 0, 5, 3}},
      {"transparent, enlarged", true, {1, 1, 45, 29}},
      {"transparent, partly off the surface", true, {-20, -4, 30, 20}},
  };
  for (const Case& c : cases) {
    Picture picture = Patterned(c.transparent);
    std::vector<uint32_t> first;
    for (int frame = 0; frame < 4; ++frame) {
      SurfaceCanvas canvas(50, 30);
      canvas.BrushColor = TColor{90, 120, 150};
      canvas.FillRect({0, 0, 50, 30});
      canvas.StretchDraw(c.r, picture);
      std::vector<uint32_t> shown = Pixels(canvas, 50, 30);
      if (frame == 0)
        first = shown;
      else
        EXPECT_EQ(shown, first) << c.what << ", frame " << frame;
    }
    EXPECT_NE(picture.ScaledTo(c.r.Right - c.r.Left, c.r.Bottom - c.r.Top, 1 << 20), nullptr)
        << c.what << ": no copy was kept";
  }
}

TEST(Render, ScaledCopiesAreBoundedAndFollowTheSizeAsked) {
  Picture picture = Patterned(false);
  EXPECT_EQ(picture.ScaledTo(70, 50, 1 << 20), nullptr);  // first time at this size
  EXPECT_NE(picture.ScaledTo(70, 50, 1 << 20), nullptr);
  EXPECT_EQ(picture.ScaledTo(80, 50, 1 << 20), nullptr);  // another size: stretched again
  EXPECT_EQ(picture.ScaledTo(100000, 100000, 1 << 20), nullptr);
  EXPECT_EQ(picture.ScaledTo(100000, 100000, 1 << 20), nullptr);  // too large to keep, ever
}

}  // namespace
