#include "platform/FontFiles.h"

#include "platform/Fonts.h"

#include <SDL_ttf.h>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <system_error>
#include <vector>

namespace {

struct BundledFace {
  std::string File, Family, Style;  // family and style in lower case
};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The faces in the data folder's "fonts/", in the order of their file names; each is
// opened once to read the names it gives itself.
const std::vector<BundledFace>& BundledFaces() {
  static std::vector<BundledFace> faces;
  static bool looked = false;
  if (looked) return faces;
  looked = true;
  std::vector<std::string> files;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("fonts", ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    std::string extension = Lower(it->path().extension().string());
    if (extension == ".ttf" || extension == ".otf") files.push_back(it->path().string());
  }
  std::sort(files.begin(), files.end());
  if (!TTF_WasInit() && TTF_Init() != 0) return faces;
  for (const std::string& file : files) {
    TTF_Font* font = TTF_OpenFont(file.c_str(), 12);
    if (!font) continue;
    const char* family = TTF_FontFaceFamilyName(font);
    const char* style = TTF_FontFaceStyleName(font);
    faces.push_back({file, Lower(family ? family : ""), Lower(style ? style : "")});
    TTF_CloseFont(font);
  }
  return faces;
}

}  // namespace

std::string FaceFile(const std::string& face, bool any) {
  size_t colon = face.find(':');
  std::string family = Lower(face.substr(0, colon));
  std::string style;
  const std::string styleKey = ":style=";
  if (colon != std::string::npos && face.compare(colon, styleKey.size(), styleKey) == 0)
    style = Lower(face.substr(colon + styleKey.size()));
  const std::vector<BundledFace>& faces = BundledFaces();
  // The style asked for, else the family's regular face before its others, as
  // fontconfig would rank them ("" takes any face of the family).
  std::vector<std::string> order = {"regular", "book", ""};
  if (!style.empty()) order.insert(order.begin(), style);
  for (const std::string& wanted : order)
    for (const BundledFace& f : faces)
      if (f.Family == family && (wanted.empty() || f.Style == wanted)) return f.File;
  if (!any || faces.empty()) return "";
  std::string fallback = FaceFile(kFallbackFace, false);
  return fallback.empty() ? faces.front().File : fallback;
}

std::string FaceFileWithCharacter(char32_t c) {
  static std::map<char32_t, std::string> found;
  auto known = found.find(c);
  if (known != found.end()) return known->second;
  std::string file;
  for (const BundledFace& f : BundledFaces()) {
    TTF_Font* font = TTF_OpenFont(f.File.c_str(), 12);
    bool has = font && TTF_GlyphIsProvided32(font, c);
    if (font) TTF_CloseFont(font);
    if (has) {
      file = f.File;
      break;
    }
  }
  return found[c] = file;
}
