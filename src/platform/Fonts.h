#pragma once
// Fonts by face name through fontconfig, opened with SDL_ttf at 96 DPI, and a small
// cache of rendered lines so a repaint does not lay out the same text again.

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

// The font file fontconfig gives for a face. A face that is not installed falls back
// to the free faces that stand in for it (a calligraphic face for "Blackadder ITC"),
// and at last to whatever fontconfig substitutes.
std::string ResolveFontFile(const std::string& face);

class FontCache {
public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  TTF_Font* Get(const std::string& face, int points);
  // The line rendered in black with an alpha channel; owned by the cache. Null for an
  // empty line or when the font cannot render it.
  SDL_Surface* Render(TTF_Font* font, const std::string& utf8);
  // The text word-wrapped to the width in this font; owned by the cache.
  const std::vector<std::string>& Wrapped(TTF_Font* font, int width, const std::string& utf8);

private:
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::unordered_map<std::string, SDL_Surface*> lines_;
  std::unordered_map<std::string, std::vector<std::string>> layouts_;
};
