// Pictures whose drawn shape the checker can tell from their name: a picture of
// another shape is squeezed or stretched on screen. And a picture the game cannot find
// whose name is there under another extension ("teg.png" for "teg.jpg").
#include "ContentChecker.h"

#include "platform/GameError.h"
#include "platform/Picture.h"
#include "platform/PictureHeader.h"
#include "platform/StoryFiles.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// "1.78" for 16:9.
std::string Aspect(double width, double height) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", width / height);
  return text;
}

}  // namespace

// The shapes on a 1920 × 1080 picture area (the surface is 25 pixels taller, which
// nothing drawn to the screen's proportions follows).
std::optional<ContentChecker::DrawnShape> ContentChecker::ShapeOf(const std::string& relative) {
  if (StartsWith(relative, "speakers/") && EndsWith(relative, ".jpg")) return DrawnShape{720, 1080, "a portrait", "2:3"};
  if (relative == "images/sky.jpg") return DrawnShape{7680, 540, "the sky", "four screens wide, half a screen high"};
  if (townLayers_.count(relative) && StartsWith(relative, "images/Sky/"))
    return DrawnShape{1920, 540, "a sky layer", "over the top half of the screen"};
  if (relative == "images/Town.png" || townLayers_.count(relative))
    return DrawnShape{1920, 720, relative == "images/Town.png" ? "the town picture" : "a town layer",
                      "the lower two thirds of the screen"};
  if (relative == "images/coin.png") return DrawnShape{190, 120, "the coin", "190 × 120 on a 1920 × 1080 screen"};
  if (relative == "images/cog.png") return DrawnShape{54.86, 54, "the pause button (cog)", "about square"};
  if (relative == "images/Action.png") return DrawnShape{1152, 810, "the action panel", "1152 × 810 on a 1920 × 1080 screen"};
  if (StartsWith(relative, "images/DiceGame/Dice")) return DrawnShape{1, 1, "a die", "square"};
  if (StartsWith(relative, "images/") && EndsWith(relative, ".jpg") && relative.find('/', 7) == std::string::npos)
    return DrawnShape{1920, 1080, "a background", "the whole 16:9 screen"};
  return std::nullopt;
}

void ContentChecker::CheckShape(const std::string& relative) {
  const std::optional<DrawnShape> shape = ShapeOf(relative);
  if (!shape) return;
  std::optional<PictureHeader> header;
  try {
    header = ReadPictureHeader(ReadFileBytes(PathOf(relative), kPictureLimit));
  } catch (const GameError&) {
    return;  // the decoder's own error says it
  }
  if (!header || header->Width <= 0 || header->Height <= 0) return;
  const double found = static_cast<double>(header->Width) / static_cast<double>(header->Height);
  const double drawn = shape->Width / shape->Height;
  if (std::abs(found / drawn - 1) <= 0.03) return;
  findings_.Warning(At(relative, 1),
                    "the picture is " + std::to_string(header->Width) + " × " + std::to_string(header->Height) +
                        " (aspect " + Aspect(static_cast<double>(header->Width), static_cast<double>(header->Height)) +
                        "), but " + shape->What + " is drawn " + shape->Where + " (aspect " +
                        Aspect(shape->Width, shape->Height) + "): it shows " +
                        (found < drawn ? "stretched wide" : "squeezed narrow"));
}

// A picture the game asks for that is not there: the same name under another picture
// extension, or in other capitals ("teg.png" for "teg.jpg", "Teg.JPG").
std::string ContentChecker::OtherExtension(const std::string& relative) const {
  namespace fs = std::filesystem;
  const fs::path wanted = PathFromUtf8(relative);
  const std::string stem = Lower(Utf8FromPath(wanted.stem()));
  std::vector<std::string> found;
  for (const std::string& name : StoryFolderNames(PathOf(Utf8FromPath(wanted.parent_path())))) {
    const fs::path entry = PathFromUtf8(name);
    const std::string extension = Lower(Utf8FromPath(entry.extension()));
    if (Lower(Utf8FromPath(entry.stem())) == stem && name != Utf8FromPath(wanted.filename()) &&
        (extension == ".jpg" || extension == ".jpeg" || extension == ".png"))
      found.push_back(name);
  }
  if (found.empty()) return "";
  std::sort(found.begin(), found.end());
  return "; did you mean " + found.front() + "? (the game opens " + Utf8FromPath(wanted.filename()) +
         (Lower(Utf8FromPath(wanted.extension())) == ".jpg" ? ", a JPEG picture)" : ", a PNG picture)");
}

// The frame is cut in three each way and its corners drawn at their size (at 1920 pixels
// across), at most half the button: corners of a picture too large for the buttons
// meet in the middle and squeeze the label written between them to a few pixels.
void ContentChecker::CheckButtonFrame() {
  const std::string relative = "images/Button.png";
  std::optional<PictureHeader> header;
  try {
    header = ReadPictureHeader(ReadFileBytes(PathOf(relative), kPictureLimit));
  } catch (const GameError&) {
    return;
  }
  if (!header || header->Width <= 0 || header->Height <= 0) return;
  const int64_t cornerX = header->Width / 3, cornerY = header->Height / 3;
  int squeezed = 0;
  std::string narrowest;
  double narrowestRoom = 1e9;
  for (const auto& [menu, buttons] : menus_) {
    if (menu == "Town") continue;  // the town's buttons are never drawn
    for (const MenuButton& b : buttons) {
      const double width = std::nearbyint((b.right - b.left) * 1920);
      if (b.label.empty() || width <= 0 || b.bottom <= b.top) continue;
      const double side = std::min(static_cast<double>(cornerX), std::floor(width / 2));
      const double room = width - 2 * side;
      if (room * 2 >= width) continue;
      ++squeezed;
      if (room >= narrowestRoom) continue;
      narrowestRoom = room;
      narrowest = "txts/" + menu + ".txt:" + std::to_string(b.line) + " (\"" + b.label + "\", " +
                  std::to_string(static_cast<int64_t>(width)) + " pixels wide, " +
                  std::to_string(static_cast<int64_t>(room)) + " left between the corners)";
    }
  }
  if (squeezed == 0) return;
  findings_.Warning(At(relative, 1),
                    "the frame picture is " + std::to_string(header->Width) + " × " + std::to_string(header->Height) +
                        ", so its corners are drawn " + std::to_string(cornerX) + " × " + std::to_string(cornerY) +
                        " on a 1920 × 1080 screen (a third of the picture each way); they leave " +
                        std::to_string(squeezed) +
                        (squeezed == 1 ? " labelled button less than half its width" : " labelled buttons less than half their width") +
                        " for the label, the narrowest " + narrowest +
                        ": paint a smaller frame (its corners at the size they are drawn)");
}

// The town picture is drawn over the lower two thirds of the screen and the sky over
// the top half: its rows from a quarter of the way down lie below the sky, and what is
// clear there shows the white the screen is cleared to, not sky.
void ContentChecker::CheckTownBelowSky(const std::string& relative) {
  Picture town;
  try {
    town = Picture::FromFile(PathOf(relative), true);
  } catch (const GameError&) {
    return;  // reported where it was needed
  }
  const AlphaRows& rows = town.Runs();
  const int height = town.Height(), below = height / 4;
  int first = -1, last = -1, count = 0;
  for (int y = below; y < height && y < static_cast<int>(rows.size()); ++y) {
    const std::vector<AlphaRun>& runs = rows[static_cast<size_t>(y)];
    const bool clear = std::any_of(runs.begin(), runs.end(), [](const AlphaRun& r) { return r.kind != AlphaRun::Opaque; });
    if (!clear) continue;
    if (first < 0) first = y;
    last = y;
    ++count;
  }
  if (count == 0) return;
  findings_.Warning(At(relative, 1),
                    "the picture is see-through in " + std::to_string(count) + (count == 1 ? " row" : " rows") +
                        " below the sky (rows " + std::to_string(first) + " to " + std::to_string(last) + " of " +
                        std::to_string(height) + "; the sky ends at row " + std::to_string(below) +
                        ", a quarter of the way down): the game shows white there, not sky");
}
