// Characters no installed face draws: the story face and the faces the game borrows
// a missing glyph from are asked, as the screen would ask them; the player would see
// a gap or a box.
#include "ContentChecker.h"

#include "platform/Fonts.h"
#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <cstdio>

namespace {

// The face the game writes the story in (speakers, lines, answers, the credits).
const char* const kStoryFace = "Blackadder ITC";

std::string CodePoint(char32_t c) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(c));
  return hex;
}

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace

bool ContentChecker::SomeFaceDraws(char32_t c) {
  auto known = drawn_.find(c);
  if (known != drawn_.end()) return known->second;
  bool drawn = true;  // when the fonts cannot be asked, nothing is claimed
  if (!fontsMissing_) {
    try {
      if (!fonts_) fonts_ = std::make_unique<FontCache>();
      drawn = fonts_->SomeFaceDraws(kStoryFace, c);
    } catch (const GameError&) {
      fontsMissing_ = true;  // no face at all: the game says so itself at start-up
    }
  }
  return drawn_[c] = drawn;
}

void ContentChecker::CheckDrawn(const std::string& text, const Where& at) {
  for (char32_t c : DisplayCharacters(text)) {
    if (c < 0x80) continue;  // every face draws ASCII; control bytes are reported elsewhere
    if (SomeFaceDraws(c)) continue;
    findings_.Warning(at, "no installed face draws the character " + CodePoint(c) + " \"" + Utf8Of(c) +
                              "\": the player sees a gap or a box");
    return;  // one a line is enough to send the author looking
  }
}
