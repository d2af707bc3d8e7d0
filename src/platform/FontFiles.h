#pragma once
// Where the font files are: fontconfig on Linux; on systems without it, the faces the
// release carries in the data folder's fonts/. linux/, windows/ and web/ implement this.

#include <string>
#include <vector>

// The file of the face when the system has that very family; empty otherwise (or,
// with `any`, the file of whatever face the system puts in its place).
std::string SystemFontFile(const std::string& face, bool any);

// The file of a face that has a glyph for `c`, the best the system has; empty when none
// has. Asked once per character.
std::string FontFileWithCharacter(char32_t c);

// The faces a release carries (fonts-gotico-antiqua's Hamlet, fonts-dejavu-core's
// DejaVu Serif and Sans), each as a family name and its file name.
struct BundledFace {
  const char* Family;
  const char* File;
};
const std::vector<BundledFace>& BundledFaces();

// The bundled file of the face (its family, before any ":style"), looked for in each
// folder in turn; with `any`, the first bundled face found when that one is not.
// Empty when none is there.
std::string BundledFontFile(const std::string& face, bool any, const std::vector<std::string>& folders);
