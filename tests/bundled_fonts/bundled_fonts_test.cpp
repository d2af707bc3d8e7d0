// The browser finds its faces in the data folder's fonts/, by the names the font files
// give themselves, as fontconfig would on the desktop: the asked style, else the
// family's regular face, and a stand-in only when one is asked for.
#include "platform/FontFiles.h"

#include <gtest/gtest.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A data folder whose fonts/ holds some of Debian's faces under other file names, so
// nothing can be found by the file name alone; the test works inside it.
class BundledFonts : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    folder_ = fs::temp_directory_path() / ("vellmoor-bundled-fonts-" + std::to_string(getpid()));
    fs::create_directories(folder_ / "fonts");
    const std::pair<const char*, const char*> files[] = {
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "a.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "b.ttf"},
        {"/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", "c.ttf"},
        {"/usr/share/fonts/opentype/gotico-antiqua/Hamlet-Tertia18.otf", "d.otf"},
    };
    for (const auto& [from, to] : files) fs::copy_file(from, folder_ / "fonts" / to);
    fs::current_path(folder_);
    TTF_Init();
  }
  static void TearDownTestSuite() {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(folder_);
  }
  static fs::path folder_;
};
fs::path BundledFonts::folder_;

TEST_F(BundledFonts, FindsEachFaceByItsOwnName) {
  struct Case {
    const char* Face;
    bool Any;
    const char* File;
  } cases[] = {
      {"DejaVu Sans", false, "fonts/b.ttf"},   // the regular face, not the bold one first in the folder
      {"dejavu sans", false, "fonts/b.ttf"},   // family names match in any case
      {"DejaVu Sans:style=Bold", false, "fonts/a.ttf"},
      {"DejaVu Serif", false, "fonts/c.ttf"},
      {"Hamlet:style=Tertia 18", false, "fonts/d.otf"},
      {"Hamlet", false, "fonts/d.otf"},         // a family's only face, whatever its style
      {"Blackadder ITC", false, ""},            // not there, and no stand-in asked for
      {"Blackadder ITC", true, "fonts/c.ttf"},  // the fallback face stands in
  };
  for (const Case& c : cases)
    EXPECT_EQ(FaceFile(c.Face, c.Any), c.File) << c.Face << (c.Any ? " (any)" : "");
}

TEST_F(BundledFonts, FindsAFaceForACharacterTheStoryFaceLacks) {
  // Hamlet has no Greek; a DejaVu face has it. No face has a private-use character.
  std::string greek = FaceFileWithCharacter(U'λ');
  EXPECT_TRUE(greek == "fonts/a.ttf" || greek == "fonts/b.ttf" || greek == "fonts/c.ttf") << greek;
  EXPECT_EQ(FaceFileWithCharacter(U'\uE000'), "");
}

}  // namespace
