// The browser has no font files to offer: the page's data carries the faces in its
// fonts/ (tools/web/stage-data.sh puts them there when a story has none of its own),
// and the page that plays a story file brings them where an installed game keeps its
// data (the runtime's vellmoor-fonts package). A data folder is the working folder.
#include "platform/FontFiles.h"

#include "platform/DataFolder.h"
#include "platform/SystemFiles.h"

namespace {

const std::vector<std::string>& FontFolders() {
  static const std::vector<std::string> folders = {"fonts", InstalledDataFolder(ProgramFolder()) + "/fonts"};
  return folders;
}

}  // namespace

std::string SystemFontFile(const std::string& face, bool any) { return BundledFontFile(face, any, FontFolders()); }

// DejaVu Sans covers the most characters of the faces carried.
std::string FontFileWithCharacter(char32_t) { return BundledFontFile("DejaVu Sans", false, FontFolders()); }
