/*
 * Turns a face name and size into an open font, and text into cached surfaces, widths and wrapped
 * lines. Get finds the face's file and opens it through Open; the font it returns is what Render,
 * Measure and Wrapped work with. Runs cuts a text wherever FontFor changes to another font, and
 * since both Render and Measure go through it, a line is measured with the same fonts that draw
 * it. Font pointers are part of the cache keys, which holds because fonts are closed only when the
 * cache is destroyed.
 */
#include "platform/Fonts.h"

#include "platform/FontFiles.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"
#include "platform/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Free faces from Debian's packages that stand in for faces we cannot ship. Hamlet
// (fonts-gotico-antiqua) is a calligraphic hand that stays readable at dialogue size.
const std::map<std::string, std::vector<std::string>> kStandIns = {
    {"Blackadder ITC", {"Hamlet:style=Tertia 18", "Hamlet", "Jessen", "DejaVu Serif"}},
};

}  // namespace

std::string ResolveFontFile(const std::string& face) {
  // Kept until the program ends, an empty result included, so a font installed meanwhile is not
  // noticed.
  static std::map<std::string, std::string> resolved;
  auto known = resolved.find(face);
  if (known != resolved.end()) return known->second;
  std::string file = SystemFontFile(face, false);
  auto standIns = kStandIns.find(face);
  if (file.empty() && standIns != kStandIns.end())
    for (const std::string& other : standIns->second)
      if (file.empty()) file = SystemFontFile(other, false);
  if (file.empty()) file = SystemFontFile(face, true);
  resolved[face] = file;
  return file;
}

FontCache::FontCache(FontResolver resolve) : resolve_(resolve) {
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw GameError(std::string("cannot start the font renderer: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, surface] : lines_) SDL_FreeSurface(surface);
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
}

TTF_Font* FontCache::Open(const std::string& file, int points) {
  auto key = std::make_pair(file, points);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  // Only fonts that opened are stored, so fonts_ holds no null and a failed file is tried again at
  // the next call. At 96 DPI, 12 points make 16 pixels.
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFontDPI(file.c_str(), points, 96, 96);
  if (font) {
    fonts_[key] = font;
    points_[font] = points;
  }
  return font;
}

TTF_Font* FontCache::Get(const std::string& face, int points) {
  points = std::clamp(points, 1, 1000);
  // Kept by face without the size: one failure silences the face at every size.
  if (missing_.count(face)) return nullptr;  // reported already: no text in it
  std::string file = resolve_(face);
  TTF_Font* font = Open(file, points);
  if (!font) {
    std::string why = file.empty() ? "no font file found for it"
                                   : "cannot open " + file + " (" + TTF_GetError() + ")";
    missing_.insert(face);
    throw GameError("the font \"" + face + "\" is missing: " + why +
                    ". The game goes on without text in that font.");
  }
  return font;
}

TTF_Font* FontCache::FontFor(TTF_Font* font, char32_t c) {
  if (c < 0x20 || TTF_GlyphIsProvided32(font, c)) return font;  // controls draw nothing anyway
  // The font must have come from Open, which records its size here.
  int points = points_[font];
  for (const std::string& file : {ResolveFontFile(kFallbackFace), FontFileWithCharacter(c)}) {
    TTF_Font* other = Open(file, points);
    if (other && TTF_GlyphIsProvided32(other, c)) return other;
  }
  return font;
}

std::vector<FontCache::Run> FontCache::Runs(TTF_Font* font, const std::string& utf8) {
  std::vector<Run> runs;
  std::vector<Utf8Character> chars = DecodeUtf8(utf8);
  for (size_t i = 0; i < chars.size(); ++i) {
    // A character's bytes run up to the start of the next: in "aéb" the starts are 0, 1 and 3, so
    // "é" takes two bytes.
    size_t end = i + 1 < chars.size() ? chars[i + 1].Start : utf8.size();
    TTF_Font* drawer = FontFor(font, chars[i].Code);
    if (runs.empty() || runs.back().Font != drawer) runs.push_back({drawer, std::string()});
    runs.back().Text.append(utf8, chars[i].Start, end - chars[i].Start);
  }
  return runs;
}

bool FontCache::SomeFaceDraws(const std::string& face, char32_t c) {
  TTF_Font* font = Get(face, 12);
  return font && TTF_GlyphIsProvided32(FontFor(font, c), c);
}

// The runs side by side on one transparent surface whose top is the top of the line
// in `font`: every run's baseline on that font's baseline, so a line does not move
// when it borrows a glyph (a borrowed glyph reaching higher is cut at the top).
static SDL_Surface* JoinRuns(TTF_Font* font, const std::vector<SDL_Surface*>& pieces,
                             const std::vector<TTF_Font*>& fonts) {
  int width = 0, height = TTF_FontHeight(font);
  std::vector<int> tops;
  for (size_t i = 0; i < pieces.size(); ++i) {
    // With an ascent of 20 for the line, a borrowed font of ascent 16 starts 4 rows down, and one
    // of 24 starts at -4 and loses its top 4 rows. Stored even for a null piece, so that the
    // indexes of both lists keep matching.
    tops.push_back(TTF_FontAscent(font) - TTF_FontAscent(fonts[i]));
    if (!pieces[i]) continue;
    width += pieces[i]->w;
    height = std::max(height, tops[i] + pieces[i]->h);
  }
  SDL_Surface* line = SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!line) return nullptr;
  SDL_FillRect(line, nullptr, 0);
  int x = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (!pieces[i]) continue;
    SDL_Rect at{x, tops[i], pieces[i]->w, pieces[i]->h};
    // Blending here would already multiply the colour by its alpha, and drawing the line later
    // would do so again, darkening the edges of coloured text.
    SDL_SetSurfaceBlendMode(pieces[i], SDL_BLENDMODE_NONE);  // copy the alpha as it is
    SDL_BlitSurface(pieces[i], nullptr, line, &at);
    x += pieces[i]->w;
  }
  SDL_SetSurfaceBlendMode(line, SDL_BLENDMODE_BLEND);
  return line;
}

static SDL_Surface* RenderRun(TTF_Font* font, const std::string& utf8, uint32_t rgb) {
  // The casts keep the low byte: 0xFF8000 becomes 255, 128, 0.
  const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
  return TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
}

SDL_Surface* FontCache::Render(TTF_Font* font, const std::string& utf8, uint32_t rgb) {
  if (utf8.empty()) return nullptr;
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(font)) + '\x01' + utf8;
  if (rgb != 0) key += '\x02' + std::to_string(rgb);
  auto found = lines_.find(key);
  if (found != lines_.end()) return found->second;
  // This frees surfaces handed out earlier, so a caller must be done with one before it asks for
  // the next line.
  if (lines_.size() > 512) {  // a bounded cache: start afresh rather than grow
    for (auto& [k, surface] : lines_) SDL_FreeSurface(surface);
    lines_.clear();
  }
  std::vector<Run> runs = Runs(font, utf8);
  SDL_Surface* line = nullptr;
  if (runs.size() == 1) {
    line = RenderRun(runs[0].Font, runs[0].Text, rgb);
  } else {
    std::vector<SDL_Surface*> pieces;
    std::vector<TTF_Font*> fonts;
    for (const Run& run : runs) {
      pieces.push_back(RenderRun(run.Font, run.Text, rgb));
      fonts.push_back(run.Font);
    }
    line = JoinRuns(font, pieces, fonts);
    for (SDL_Surface* piece : pieces) SDL_FreeSurface(piece);
  }
  // A null from a failed rendering is stored as well, so the same line is not tried at each
  // repaint.
  lines_[key] = line;
  return line;
}

int FontCache::Measure(TTF_Font* font, const std::string& utf8) {
  int total = 0;
  for (const Run& run : Runs(font, utf8)) {
    int w = 0, h = 0;
    TTF_SizeUTF8(run.Font, run.Text.c_str(), &w, &h);
    total += w;
  }
  return total;
}

const std::vector<std::string>& FontCache::Wrapped(TTF_Font* font, int width, const std::string& utf8) {
  // The separators keep width 1 with text "23" apart from width 12 with text "3".
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(font)) + '\x01' +
                    std::to_string(width) + '\x01' + utf8;
  auto found = layouts_.find(key);
  if (found != layouts_.end()) return found->second;
  // Clearing ends the life of every list returned before, so a reference must not be held across
  // another call.
  if (layouts_.size() > 256) layouts_.clear();  // bounded, like the rendered lines
  auto measure = [this, font](const std::string& s) { return Measure(font, s); };
  return layouts_[key] = WrapLines(utf8, width, measure);
}
