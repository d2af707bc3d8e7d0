#include "overlay/MenuPlates.h"

#include "form/TForm1.h"
#include "dialogue/Endings.h"
#include "game/SlotFile.h"
#include "game/SlotPicture.h"
#include "game/SlotSummary.h"
#include "game/SpareSlots.h"
#include "overlay/TownPanels.h"
#include "overlay/CanvasSettings.h"
#include "form/OptInPicture.h"
#include "overlay/Reading.h"

#include <algorithm>
#include <cmath>

namespace {

// Numbers and dates must read at a glance: a plain book face, not the story's script.
const char* const kPlateFace = "DejaVu Serif";

bool IsSlotTarget(const std::string& target) {
  return target == "Save1" || target == "Save2" || target == "Save3" || target == "Load1" ||
         target == "Load2" || target == "Load3";
}

int Px(double fraction, int size) { return static_cast<int>(std::lround(fraction * size)); }

// The volume goes beside the first volume button of the menu only.
bool FirstVolumeButton(const TForm1& f, const std::string& target) {
  auto first = std::find_if(f.BTarg.begin(), f.BTarg.end(),
                            [](const std::string& t) { return t == "Volume+" || t == "Volume-"; });
  return first != f.BTarg.end() && *first == target;
}

// The slot file a slot button acts on; empty for any other button.
std::string SlotFileOf(const TForm1& f, const std::string& target) {
  if (IsSlotTarget(target)) return SlotPath(f, target.back() - '0');
  if (std::optional<SpareSlot> spare = SpareSlotOfTarget(target)) return SpareSlotPath(f, *spare);
  return "";
}

// "Autosave: Day 2, 00:01" and when it was written.
std::vector<std::string> SpareSlotLines(const TForm1& f, SpareSlot slot) {
  const std::string name = SpareSlotName(slot);
  const SlotSummary summary = CurrentSlotSummary(SpareSlotPath(f, slot));
  if (summary.What == SlotSummary::Kind::Empty) return {name + ": none yet"};
  std::vector<std::string> lines = DescribeSlot(summary);
  if (summary.What == SlotSummary::Kind::Broken) return {name + ": cannot be read", lines[1]};
  return {name + ": " + DayText(summary.DaysPassed) + ", " + HourText(summary.GameTime), lines[1]};
}

// Makes the font smaller until the widest of the lines fits `width` (a slot far into
// the game, or with a fortune of coins, says more than the plate was sized for).
void FitFontToWidth(Canvas& c, const std::vector<std::string>& lines, int width) {
  constexpr int kSmallest = 5;
  for (;;) {
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, c.TextWidth(line));
    if (widest <= width || c.FontSize <= kSmallest) return;
    // In proportion first, then a point at a time for what rounding leaves over.
    c.FontSize = std::max(kSmallest, std::min(c.FontSize - 1, c.FontSize * width / widest));
  }
}

// The plate's picture, the slot's thumbnail at its left when it has one, and up to two
// lines of text, made smaller where they would not fit. One line is written larger, in the
// middle.
void PaintPlate(TForm1& f, TRect r, const std::vector<std::string>& lines, const Picture* thumbnail) {
  Canvas& c = f.Svc.canvas;
  c.StretchDraw(r, f.MenuPlateImg);
  const int h = r.Bottom - r.Top, pad = std::max(3, h / 8);
  if (thumbnail) {
    const int height = h - 2 * pad, width = height * 16 / 9;
    if (width > 0 && width < (r.Right - r.Left) / 2) {
      c.StretchDraw({r.Left + pad, r.Top + pad, r.Left + pad + width, r.Top + pad + height}, *thumbnail);
      r.Left += pad + width;
    }
  }
  const int shown = std::min<int>(2, static_cast<int>(lines.size()));
  const int lineHeight = (h - 2 * pad) / 2 * (shown == 1 ? 3 : 2) / 2;
  c.FontName = kPlateFace;
  // As designed the glyphs fill 3/4 of a line; the player's text size scales that, and a
  // line still too wide for the plate is made to fit below.
  c.FontSize = std::max(7, ReadingPoints(f, lineHeight * 3 / 4 * 72 / 96));
  c.TextStyle = TTextStyle{};
  FitFontToWidth(c, std::vector<std::string>(lines.begin(), lines.begin() + shown), r.Right - r.Left - 3 * pad);
  // A line is as tall as the face makes it, descenders and all (large text outgrows
  // the designed line): the lines may take the whole plate, and the face steps down
  // only where even that is too little.
  auto faceLine = [&] { return c.TextHeight(1 << 20, "Hg"); };
  while (shown * faceLine() > h && c.FontSize > 7) --c.FontSize;
  const int step = std::max(lineHeight, faceLine());
  const int top = std::max(r.Top, r.Top + (h - shown * step) / 2);
  for (int i = 0; i < shown; ++i) {
    const int y = top + i * step;
    c.TextRect({r.Left + pad, y, r.Right - pad, std::min(y + step, r.Bottom)}, r.Left + 2 * pad, y, lines[i]);
  }
}

}  // namespace

void PaintSavesPlace(TForm1& f) {
  if (f.SavesPlaceShown.empty() || f.GameState != StateSubMenu) return;
  if (f.CurrentMenu != "LoadMenu" && f.CurrentMenu != "SaveMenu") return;
  Canvas& c = f.Svc.canvas;
  CanvasSettings kept(c);
  c.FontName = kPlateFace;
  c.FontSize = std::max(7, ReadingPoints(f, f.H / 40));
  c.TextStyle = TTextStyle{};
  const int margin = f.W / 40;
  FitFontToWidth(c, {f.SavesPlaceShown}, f.W - 2 * margin);
  c.TextRect({margin, f.H - f.H / 16, f.W - margin, f.H}, margin, f.H - f.H / 16, f.SavesPlaceShown);
}

std::vector<std::string> PlateLines(const TForm1& f, const std::string& target) {
  if (IsSlotTarget(target)) return DescribeSlot(CurrentSlotSummary(f, target.back() - '0'));
  if (std::optional<SpareSlot> spare = SpareSlotOfTarget(target)) return SpareSlotLines(f, *spare);
  // A story that lists its endings shows, beside the main menu's New Game, how many the
  // player has come to in all their games.
  if (target == "NewGame" && f.CurrentMenu == "MainMenu") {
    const EndingsSeenCount endings = EndingsSeenIn(f);
    if (endings.Of > 0) return {EndingsSeenText(endings)};
    return {};
  }
  if (target == "TurnSound") return {f.SoundMode ? "Music on" : "Music off"};
  if (target == "TextSize") return {TextSizeName(f.TextStep)};
  if (target == "PlainFace") return {FaceName(f.PlainFace)};
  if ((target == "Volume+" || target == "Volume-") && FirstVolumeButton(f, target))
    return {"Volume " + std::to_string(f.Volume) + " of 100"};
  return {};
}

TRect PlateBeside(const CA& button, int width, int height) {
  const int left = Px(button[1], width), top = Px(button[2], height);
  const int right = Px(button[3], width), bottom = Px(button[4], height);
  const int gap = std::max(4, width / 100), plateWidth = std::max(180, width * 3 / 10);
  if (right + gap + plateWidth <= width) return {right + gap, top, right + gap + plateWidth, bottom};
  if (left - gap - plateWidth >= 0) return {left - gap - plateWidth, top, left - gap, bottom};
  return {left, (top + bottom) / 2, right, bottom};
}

void PaintMenuPlates(TForm1& f) {
  if (f.GameState != StateMenu && f.GameState != StateSubMenu && f.GameState != StateActionResult) return;
  if (!MenuPlatesOn(f)) return;
  CanvasSettings kept(f.Svc.canvas);  // the menu's own text keeps the face it had
  for (size_t i = 0; i < f.BTarg.size() && i < f.BCoor.size(); ++i) {
    std::vector<std::string> lines = PlateLines(f, f.BTarg[i]);
    if (lines.empty()) continue;
    const std::string slotFile = SlotFileOf(f, f.BTarg[i]);
    PaintPlate(f, PlateBeside(f.BCoor[i], f.W, f.H), lines, slotFile.empty() ? nullptr : CurrentSlotPicture(slotFile));
  }
}
