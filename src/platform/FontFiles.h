#pragma once
// Where a face's font file is found. On a desktop with fontconfig the system's fonts
// are asked (FontFilesFontconfig.cpp); in the browser, which has no font files of its
// own, the faces come with the data folder's "fonts/" (FontFilesBundled.cpp).

#include <string>

// The file of the face when that very family is there ("Family" or
// "Family:style=Style"); empty otherwise, or with `any` the file of whatever face
// stands in for it.
std::string FaceFile(const std::string& face, bool any);

// The file of a face that has a glyph for `c`; empty when none has.
std::string FaceFileWithCharacter(char32_t c);
