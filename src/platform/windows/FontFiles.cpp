// Windows has no fontconfig: the release carries its faces in the data folder's fonts/.
// A story folder of the player's own has none, so the fonts beside the program count too.
#include "platform/FontFiles.h"

#include "platform/DataFolder.h"

namespace {

const std::vector<std::string>& FontFolders() {
  static const std::vector<std::string> folders = {
      "fonts",  // the data folder is the working folder
      InstalledDataFolder(ProgramFolder()) + "/fonts",
  };
  return folders;
}

}  // namespace

std::string SystemFontFile(const std::string& face, bool any) { return BundledFontFile(face, any, FontFolders()); }

// DejaVu Sans covers the most characters of the faces carried.
std::string FontFileWithCharacter(char32_t) { return BundledFontFile("DejaVu Sans", false, FontFolders()); }
