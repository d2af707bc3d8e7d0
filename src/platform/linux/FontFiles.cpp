// Font files through fontconfig and the faces of the Debian font packages.
#include "platform/FontFiles.h"
#include "platform/Fonts.h"

#include <algorithm>
#include <cctype>
#include <fontconfig/fontconfig.h>
#include <map>

namespace {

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

// The file of an installed face that has a glyph for `c`, as fontconfig ranks them;
// empty when none has. Asked once per character.
std::string FileWithCharacter(char32_t c) {
  static std::map<char32_t, std::string> found;
  auto known = found.find(c);
  if (known != found.end()) return known->second;
  std::string file;
  FcPattern* pattern = FcPatternCreate();
  FcCharSet* set = FcCharSetCreate();
  FcCharSetAddChar(set, c);
  FcPatternAddCharSet(pattern, FC_CHARSET, set);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFallbackFace));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcCharSet* has = nullptr;
  FcChar8* path = nullptr;
  if (match && FcPatternGetCharSet(match, FC_CHARSET, 0, &has) == FcResultMatch &&
      FcCharSetHasChar(has, c) && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<char*>(path);
  if (match) FcPatternDestroy(match);
  FcCharSetDestroy(set);
  FcPatternDestroy(pattern);
  return found[c] = file;
}

}  // namespace

std::string SystemFontFile(const std::string& face, bool any) { return MatchFace(face, any); }

std::string FontFileWithCharacter(char32_t c) { return FileWithCharacter(c); }
