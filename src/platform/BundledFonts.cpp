// The faces a release carries for systems without fontconfig.
#include "platform/FontFiles.h"

#include "platform/SystemFiles.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

std::string FileIn(const std::vector<std::string>& folders, const char* file) {
  for (const std::string& folder : folders) {
    std::string path = folder + "/" + file;
    std::error_code ec;
    if (std::filesystem::is_regular_file(PathFromUtf8(path), ec)) return path;
  }
  return "";
}

}  // namespace

const std::vector<BundledFace>& BundledFaces() {
  // The fallback faces come after the story face: with `any`, the first found stands in.
  static const std::vector<BundledFace> faces = {
      {"Hamlet", "Hamlet-Tertia18.otf"},
      {"DejaVu Serif", "DejaVuSerif.ttf"},
      {"DejaVu Sans", "DejaVuSans.ttf"},
  };
  return faces;
}

std::string BundledFontFile(const std::string& face, bool any, const std::vector<std::string>& folders) {
  const std::string family = Lower(face.substr(0, face.find(':')));
  for (const BundledFace& bundled : BundledFaces())
    if (Lower(bundled.Family) == family) {
      std::string file = FileIn(folders, bundled.File);
      if (!file.empty() || !any) return file;
    }
  if (!any) return "";
  // What stands in for an unknown face: the readable serif, as fontconfig would give.
  for (const BundledFace& bundled : BundledFaces()) {
    std::string file = FileIn(folders, bundled.File);
    if (!file.empty() && Lower(bundled.Family) != "hamlet") return file;
  }
  return "";
}
