#include "platform/Fonts.h"

#include "platform/GameError.h"
#include "platform/TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <algorithm>
#include <cctype>
#include <vector>

namespace {

// Free faces from Debian's packages that stand in for faces we cannot ship. Hamlet
// (fonts-gotico-antiqua) is a calligraphic hand that stays readable at dialogue size.
const std::map<std::string, std::vector<std::string>> kStandIns = {
    {"Blackadder ITC", {"Hamlet:style=Tertia 18", "Hamlet", "Jessen", "DejaVu Serif"}},
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The file of the face when fontconfig has that very family; empty otherwise (or,
// with `any`, the file of whatever fontconfig substitutes).
std::string MatchFace(const std::string& face, bool any) {
  std::string file;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(face.c_str()));
  if (!pattern) return file;
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  if (match) {
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    bool same = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                Lower(reinterpret_cast<char*>(family)) == Lower(face.substr(0, face.find(':')));
    if ((same || any) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
      file = reinterpret_cast<char*>(path);
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

std::string ResolveFontFile(const std::string& face) {
  static std::map<std::string, std::string> resolved;
  auto known = resolved.find(face);
  if (known != resolved.end()) return known->second;
  std::string file = MatchFace(face, false);
  auto standIns = kStandIns.find(face);
  if (file.empty() && standIns != kStandIns.end())
    for (const std::string& other : standIns->second)
      if (file.empty()) file = MatchFace(other, false);
  if (file.empty()) file = MatchFace(face, true);
  resolved[face] = file;
  return file;
}

FontCache::FontCache() {
  if (!TTF_WasInit() && TTF_Init() != 0)
    throw GameError(std::string("cannot start the font renderer: ") + TTF_GetError());
}

FontCache::~FontCache() {
  for (auto& [key, surface] : lines_) SDL_FreeSurface(surface);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* FontCache::Get(const std::string& face, int points) {
  points = std::clamp(points, 1, 1000);
  auto key = std::make_pair(face, points);
  auto found = fonts_.find(key);
  if (found != fonts_.end()) return found->second;
  std::string file = ResolveFontFile(face);
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFontDPI(file.c_str(), points, 96, 96);
  if (!font) throw GameError("cannot open the font \"" + face + "\" (" + file + ")");
  fonts_[key] = font;
  return font;
}

SDL_Surface* FontCache::Render(TTF_Font* font, const std::string& utf8) {
  if (utf8.empty()) return nullptr;
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(font)) + '\x01' + utf8;
  auto found = lines_.find(key);
  if (found != lines_.end()) return found->second;
  if (lines_.size() > 512) {  // a bounded cache: start afresh rather than grow
    for (auto& [k, surface] : lines_) SDL_FreeSurface(surface);
    lines_.clear();
  }
  SDL_Surface* line = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{0, 0, 0, 255});
  lines_[key] = line;
  return line;
}

const std::vector<std::string>& FontCache::Wrapped(TTF_Font* font, int width, const std::string& utf8) {
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(font)) + '\x01' +
                    std::to_string(width) + '\x01' + utf8;
  auto found = layouts_.find(key);
  if (found != layouts_.end()) return found->second;
  if (layouts_.size() > 256) layouts_.clear();  // bounded, like the rendered lines
  auto measure = [font](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  return layouts_[key] = WrapLines(utf8, width, measure);
}
