// Fuzz targets for the readers of single lines and menu files.
#include "FuzzWorld.h"
#include "Harness.h"

#include "menus/MenuFile.h"
#include "platform/TextFile.h"

#include <climits>

namespace {

std::string_view Text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Attributes at both ends of their range, so any arithmetic on them is pushed to
// overflow.
void ExtremeAttributes(TForm1& f) {
  for (size_t i = 0; i < f.Attrib.size(); ++i) f.Attrib[i] = i % 2 ? INT32_MAX : INT32_MIN;
}

}  // namespace

// A menu's button file, then the pointer moved over the screen and the screen
// painted with whatever rectangles it held.
void FuzzMenuFile(const uint8_t* data, size_t size) {
  LineReader in("fuzz/menu.txt", SplitLines(Text(data, size)));
  MenuButtons menu;
  if (!Survive([&] { menu = ReadMenuButtons(in); })) return;
  FuzzGame g;
  g.form.GameState = StateMenu;
  g.form.BCoor = menu.BCoor;
  g.form.BTarg = menu.BTarg;
  for (int y = -10; y <= g.form.H + 10; y += g.form.H / 7)
    for (int x = -10; x <= g.form.W + 10; x += g.form.W / 7) {
      g.form.Image1MouseMove(x, y);
      if (g.form.BAct < 0 || g.form.BAct > static_cast<int32_t>(menu.BCoor.size()))
        throw FuzzInvariantBroken("the hovered button is outside the menu");
    }
  Survive([&] { g.form.Redraw(); });
}

// One requirement line, tested against flags and attributes at their extremes.
void FuzzRequirement(const uint8_t* data, size_t size) {
  FuzzGame g;
  ExtremeAttributes(g.form);
  g.form.GameTime = INT32_MAX;
  g.form.DEff = {"a", "", "-b"};
  g.form.PEff = {"b", "%1"};
  g.form.SetTexts({std::string(Text(data, size))}, "fuzz/requirement.txt");
  g.form.LAct = 0;
  Survive([&] { g.form.prequisites(); });
}

// One closing effect line applied to attributes at their extremes; the dialogue then
// returns to the town.
void FuzzEffect(const uint8_t* data, size_t size) {
  FuzzGame g;
  ExtremeAttributes(g.form);
  g.form.GameState = StateDialogue;
  g.form.SetTexts({"==", std::string(Text(data, size)), "=="}, "fuzz/effect.txt");
  g.form.LAct = 0;
  int32_t untouchable = g.form.Attrib[10];
  Survive([&] { g.form.Dialogue(); });
  if (g.form.Attrib[10] != untouchable) throw FuzzInvariantBroken("an effect changed attribute 10");
}
