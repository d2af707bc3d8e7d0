// Every character written on screen is drawn: what the story face lacks comes from the
// fallback face, in the same size and colour, on the same baseline.
#include "Fixture.h"
#include "platform/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace {

const char* const kStoryFace = "Blackadder ITC";

struct Ink {
  int Left = INT32_MAX, Top = INT32_MAX, Right = -1, Bottom = -1, Pixels = 0;
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

// The dark pixels of a text written once on white.
Ink InkOf(const std::string& face, int points, const std::string& text) {
  SurfaceCanvas canvas(300, 150);
  canvas.FontName = face;
  canvas.FontSize = points;
  canvas.TextOut(20, 20, text);
  Ink ink;
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 300; ++x) {
      if ((canvas.PixelAt(x, y) & 0xFF) > 0x40) continue;  // black text: blue is low too
      ink.Left = std::min(ink.Left, x), ink.Right = std::max(ink.Right, x);
      ink.Top = std::min(ink.Top, y), ink.Bottom = std::max(ink.Bottom, y);
      ++ink.Pixels;
    }
  return ink;
}

bool StoryFaceHas(char32_t c) {
  FontCache cache;  // starts the font renderer
  TTF_Font* font = TTF_OpenFontDPI(ResolveFontFile(kStoryFace).c_str(), 40, 96, 96);
  bool has = font && TTF_GlyphIsProvided32(font, c);
  if (font) TTF_CloseFont(font);
  return has;
}

TEST(GlyphFallback, AQuoteMarkAndAnAccentedLetterAreDrawnAsTheFallbackDrawsThem) {
  struct Case {
    const char* why;
    char32_t code;
    std::string text;
  } cases[] = {
      {"a quote mark", U'"', "\""},
      {"e acute in UTF-8", U'\u00E9', "\xC3\xA9"},
      {"e acute in Latin-1", U'\u00E9', "\xE9"},
      {"an at sign", U'@', "@"},
  };
  for (const Case& c : cases) {
    // The story face really lacks it, so whatever ink shows comes from the fallback.
    EXPECT_FALSE(StoryFaceHas(c.code)) << c.why;
    Ink story = InkOf(kStoryFace, 40, c.text), fallback = InkOf(kFallbackFace, 40, c.text);
    ASSERT_GT(story.Pixels, 20) << c.why;
    EXPECT_EQ(story.Width(), fallback.Width()) << c.why;
    EXPECT_EQ(story.Height(), fallback.Height()) << c.why;
  }
}

TEST(GlyphFallback, BorrowedGlyphsSitOnTheStoryFacesBaselineBetweenItsLetters) {
  // "n" alone, then "n"n": the borrowed quote follows the first n, the second n
  // starts after it, and the two n stand on one line.
  Ink n = InkOf(kStoryFace, 40, "n"), mixed = InkOf(kStoryFace, 40, "n\"n");
  EXPECT_EQ(mixed.Bottom, n.Bottom);
  EXPECT_GT(mixed.Width(), 2 * n.Width());
  // The text the story face covers whole draws as the face alone draws it.
  FontCache cache;
  TTF_Font* font = cache.Get(kStoryFace, 40);
  int w = 0, h = 0;
  TTF_SizeUTF8(font, "Vellmoor", &w, &h);
  EXPECT_EQ(cache.Measure(font, "Vellmoor"), w);
  EXPECT_EQ(cache.Render(font, "Vellmoor")->w, w);
}

TEST(GlyphFallback, TellsWhetherAnyFaceDrawsACharacter) {
  FontCache cache;
  struct Case {
    char32_t code;
    bool drawn;
  } cases[] = {{U'a', true}, {U'"', true}, {U'\u00E9', true}, {U'\u00E4', true},
               {U'\U0010FFFD', false}};  // private use: no face has it
  for (const Case& c : cases)
    EXPECT_EQ(cache.SomeFaceDraws(kStoryFace, c.code), c.drawn) << static_cast<uint32_t>(c.code);
}

}  // namespace
