/*
 * Lets an author drag the screen's rectangles with the pointer and save the result into the menu
 * file. A press records in f.Author which rectangle was taken, by which grip and from where; the
 * moves then rework that one entry of f.BCoor, and the release drops the grip but keeps the choice
 * for saving. Edges are fractions of the screen, [1] left, [2] top, [3] right and [4] bottom,
 * while the pointer comes in pixels.
 */
#include "app/HotSpots.h"

#include "form/TForm1.h"
#include "menus/MenuEdit.h"
#include "overlay/HotSpotOverlay.h"
#include "platform/GameError.h"
#include "platform/Keys.h"
#include "platform/SystemFiles.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kCornerReach = 12;  // pixels around a corner that grab it rather than the whole

double Clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

// Corners are tried before the inside and reach outside the rectangle too: with the left edge at
// pixel 100 and the top at 50, a press at 90, 45 takes the top left corner.
int GripAt(const TForm1& f, const CA& r, int32_t x, int32_t y) {
  const double left = r[1] * f.W, top = r[2] * f.H, right = r[3] * f.W, bottom = r[4] * f.H;
  auto near = [&](double cx, double cy) { return std::abs(x - cx) <= kCornerReach && std::abs(y - cy) <= kCornerReach; };
  if (near(left, top)) return GripTopLeft;
  if (near(right, top)) return GripTopRight;
  if (near(left, bottom)) return GripBottomLeft;
  if (near(right, bottom)) return GripBottomRight;
  if (left <= x && x <= right && top <= y && y <= bottom) return GripMove;
  return GripNone;
}

}  // namespace

bool HotSpotMouseDown(TForm1& f, int32_t x, int32_t y) {
  if (!f.Author.Enabled || !f.Author.HotSpotsShown || !HasHotSpots(f)) return false;
  // The last rectangle in the file is the one the game hovers where they overlap; a
  // corner of any of them wins over the inside of another.
  int picked = -1, grip = GripNone;
  for (size_t i = f.BCoor.size(); i-- > 0;) {
    const int g = GripAt(f, f.BCoor[i], x, y);
    // The first hit stays unless it was only an inside and this one is a corner; a second corner
    // never replaces the first.
    if (g == GripNone || (grip != GripNone && (grip != GripMove || g == GripMove))) continue;
    picked = static_cast<int>(i);
    grip = g;
  }
  if (picked >= 0) {
    f.Author.HotSpot = picked;
    f.Author.Grip = grip;
    f.Author.GripX = x;
    f.Author.GripY = y;
    // Moves are reckoned from this copy and the press point, not from the last move, so a drag
    // past the screen's edge and back does not drift.
    f.Author.GripFrom = f.BCoor[static_cast<size_t>(picked)];
    f.Author.HotSpotNote = "Ctrl+S writes it back";
    f.Redraw();
  }
  return true;
}

bool HotSpotMouseMove(TForm1& f, int32_t x, int32_t y) {
  if (!f.Author.Enabled || !f.Author.HotSpotsShown || !HasHotSpots(f)) return false;
  const int k = f.Author.HotSpot;
  if (f.Author.Grip == GripNone || k < 0 || k >= static_cast<int>(f.BCoor.size())) return true;
  const double dx = static_cast<double>(x - f.Author.GripX) / f.W, dy = static_cast<double>(y - f.Author.GripY) / f.H;
  const CA& from = f.Author.GripFrom;
  CA r = from;
  switch (f.Author.Grip) {
    // With side edges at 0.25 and 0.75, a drag of 0.5 to the right is cut to 0.25, so the
    // rectangle stops there with its size unchanged.
    case GripMove: {
      // The whole rectangle moves, kept on the screen.
      const double mx = std::clamp(dx, -from[1], 1 - from[3]), my = std::clamp(dy, -from[2], 1 - from[4]);
      r[1] = from[1] + mx, r[3] = from[3] + mx, r[2] = from[2] + my, r[4] = from[4] + my;
      break;
    }
    case GripTopLeft: r[1] = Clamp01(from[1] + dx), r[2] = Clamp01(from[2] + dy); break;
    case GripTopRight: r[3] = Clamp01(from[3] + dx), r[2] = Clamp01(from[2] + dy); break;
    case GripBottomLeft: r[1] = Clamp01(from[1] + dx), r[4] = Clamp01(from[4] + dy); break;
    case GripBottomRight: r[3] = Clamp01(from[3] + dx), r[4] = Clamp01(from[4] + dy); break;
    default: break;
  }
  f.BCoor[static_cast<size_t>(k)] = r;
  f.Redraw();
  return true;
}

bool HotSpotMouseUp(TForm1& f) {
  if (f.Author.Grip == GripNone) return false;
  f.Author.Grip = GripNone;
  return true;
}

std::string WriteHotSpotBack(TForm1& f) {
  const int k = f.Author.HotSpot;
  if (k < 0 || k >= static_cast<int>(f.BCoor.size())) return f.Author.HotSpotNote = "drag a rectangle first";
  const std::string relative = "txts/" + f.CurrentMenu + ".txt";
  const std::string path = f.DataPath(relative);
  // The record is found by its number alone, so lines added or removed since the menu was read
  // could send the edges into another record.
  if (path != f.Author.MenuReadPath || LineReader(path).Lines() != f.Author.MenuReadLines)
    return f.Author.HotSpotNote = relative + " changed on disk since it was read: not written (F5 reads it again)";
  const std::string bytes = ReadFileBytes(path, kListLimit);
  const std::string written = WithRecordEdges(bytes, static_cast<size_t>(k), f.BCoor[static_cast<size_t>(k)], path);
  // Written beside the file and moved over it, so an editor never sees half of it.
  const std::string temporary = path + ".writing";
  std::FILE* out = OpenStream(temporary, "wb");
  if (!out) FailFile(path, "cannot be written back (" + temporary + " cannot be made)");
  const bool whole = std::fwrite(written.data(), 1, written.size(), out) == written.size();
  // fclose comes first so the stream is closed on either outcome, and its result counts because
  // buffered bytes may fail only then.
  if (std::fclose(out) != 0 || !whole || MoveFileOver(temporary, path) != 0) {
    RemoveFile(temporary);
    FailFile(path, "cannot be written back");
  }
  const int line = k * 6 + 1;
  f.ReloadScreen();  // read again and checked, as after any save
  f.Author.HotSpot = k;
  return f.Author.HotSpotNote = "written to " + relative + ":" + std::to_string(line) + "-" + std::to_string(line + 3);
}

bool HotSpotKey(TForm1& f, int key, int modifiers) {
  if (key == FunctionKey(8)) {
    f.Author.HotSpotsShown = !f.Author.HotSpotsShown;
    f.Author.Grip = GripNone;
    f.Redraw();
    return true;
  }
  if (f.Author.HotSpotsShown && key == 's' && (modifiers & ModCtrl) && HasHotSpots(f)) {
    WriteHotSpotBack(f);
    f.Redraw();
    return true;
  }
  return false;
}
