#pragma once
// Fonts by face name (found by FontFiles.h: fontconfig on Linux, the faces the release
// carries elsewhere), opened with SDL_ttf at 96 DPI, and a small cache of rendered
// lines so a repaint does not lay out the same text again.
//
// A character the face lacks is drawn from a fallback face that has it, in the same
// size and colour: first the readable serif our set-up installs, then any installed
// face fontconfig finds for that character. Text the face covers whole is drawn by
// the face alone, exactly as before.

#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

// The face that draws what the story face lacks (Debian's fonts-dejavu-core).
inline constexpr const char* kFallbackFace = "DejaVu Serif";

// The font file fontconfig gives for a face. A face that is not installed falls back
// to the free faces that stand in for it (a calligraphic face for "Blackadder ITC"),
// and at last to whatever fontconfig substitutes.
std::string ResolveFontFile(const std::string& face);

// How a cache finds a face's file: ResolveFontFile, or a stand-in in tests.
using FontResolver = std::string (*)(const std::string& face);

class FontCache {
public:
  explicit FontCache(FontResolver resolve = ResolveFontFile);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The face at that size, opened once. A face that cannot be found or opened is
  // reported once (GameError, for the player to see) and is null from then on: the
  // game goes on and draws no text in it, rather than failing on every repaint.
  TTF_Font* Get(const std::string& face, int points);
  // The line rendered in black (or the colour 0xRRGGBB) with an alpha channel; owned
  // by the cache. Null for an empty line or when the font cannot render it.
  SDL_Surface* Render(TTF_Font* font, const std::string& utf8, uint32_t rgb = 0);
  // The width in pixels of the line as Render draws it.
  int Measure(TTF_Font* font, const std::string& utf8);
  // The text word-wrapped to the width in this font; owned by the cache.
  const std::vector<std::string>& Wrapped(TTF_Font* font, int width, const std::string& utf8);

  // Whether the face, or a fallback face, has a glyph for the character: what the
  // screen shows of it is more than a gap or a box.
  bool SomeFaceDraws(const std::string& face, char32_t c);

private:
  struct Run {
    TTF_Font* Font;
    std::string Text;
  };
  TTF_Font* Open(const std::string& file, int points);
  // The font that draws `c` at the size of `font`: `font` itself when it has the
  // glyph, else a fallback face, else `font` (which shows its missing-glyph mark).
  TTF_Font* FontFor(TTF_Font* font, char32_t c);
  // The line cut into runs that one font draws each.
  std::vector<Run> Runs(TTF_Font* font, const std::string& utf8);

  FontResolver resolve_;
  std::set<std::string> missing_;  // faces that could not be opened, reported once
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // by file and points
  std::map<TTF_Font*, int> points_;
  std::unordered_map<std::string, SDL_Surface*> lines_;
  std::unordered_map<std::string, std::vector<std::string>> layouts_;
};
