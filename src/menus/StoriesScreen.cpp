/*
 * Holds the layout and input handling of the story list, with no drawing of its own. Keys,
 * pointer, wheel and clicks change the highlight, the scroll position or the message in the
 * StoriesScreen they are given, and the returned action tells the caller whether to repaint, play
 * or quit. Clicks and the Return and Space keys meet in ChooseStory, which acts on the highlighted
 * item. Pointer positions are resolved against the layout passed in, so it must fit the window
 * they come from.
 */
#include "menus/StoriesScreen.h"

#include "platform/Keys.h"
#include "platform/SystemFiles.h"

#include <algorithm>

StoriesLayout LayOutStories(int W, int H) {
  StoriesLayout l;
  // Whole-number percentages, multiplied before dividing to lose little. The rows end by 83% of
  // the height, clear of the add button at 86%.
  const int mx = W / 20, top = H * 15 / 100, rowHeight = H * 68 / 100 / kStoryRowsShown, gap = std::max(2, H / 100);
  l.Heading = {mx, H * 3 / 100, W - mx, H * 13 / 100};
  for (int i = 0; i < kStoryRowsShown; ++i)
    l.Rows.push_back({mx, top + i * rowHeight, W - mx, top + (i + 1) * rowHeight - gap});
  l.AddButton = {mx, H * 86 / 100, mx + W * 3 / 10, H * 95 / 100};
  // Starts from the button's right edge, so the button must be placed first. At W = 1280 the
  // button ends at 448 and the message runs from 480 to 1216.
  l.MessageLine = {l.AddButton.Right + W / 40, H * 86 / 100, W - mx, H * 97 / 100};
  return l;
}

StoryRowParts RowParts(const TRect& row) {
  StoryRowParts p;
  // For a row 100 high, pad is 10 and inner 80, so the 16:9 picture is 142 wide. The title takes
  // 32 and the author 24; the endings line gets what is left, rounding included.
  const int h = row.Bottom - row.Top, pad = std::max(2, h / 10), inner = h - 2 * pad;
  p.Picture = {row.Left + pad, row.Top + pad, row.Left + pad + inner * 16 / 9, row.Top + pad + inner};
  const int left = p.Picture.Right + 2 * pad, right = row.Right - pad;
  const int titleBottom = row.Top + pad + inner * 40 / 100, authorBottom = titleBottom + inner * 30 / 100;
  p.Title = {left, row.Top + pad, right, titleBottom};
  p.Author = {left, titleBottom, right, authorBottom};
  p.Endings = {left, authorBottom, right, row.Bottom - pad};
  return p;
}

namespace {

// Right and bottom are outside, so two touching rectangles never both claim a pixel.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

int EntryCount(const StoriesScreen& s) { return static_cast<int>(s.Entries.size()); }

int LastFirstRow(const StoriesScreen& s) { return std::max(0, EntryCount(s) - kStoryRowsShown); }

// The rows follow the highlight when the keys move it off them.
void ScrollToSelected(StoriesScreen& s) {
  // The add item is no entry and its button stands outside the rows, so highlighting it leaves the
  // list where it is.
  if (s.Selected < 0 || s.Selected >= EntryCount(s)) return;
  if (s.Selected < s.FirstShown) s.FirstShown = s.Selected;
  // Moves just far enough to make the highlight the last row shown.
  if (s.Selected >= s.FirstShown + kStoryRowsShown) s.FirstShown = s.Selected - kStoryRowsShown + 1;
}

StoriesAction Select(StoriesScreen& s, int item) {
  item = std::clamp(item, 0, s.AddItem());
  const int shownBefore = s.FirstShown;
  const bool moved = item != s.Selected;
  s.Selected = item;
  ScrollToSelected(s);
  // The scroll counts as well: after the wheel took the highlight out of view, Home on entry 0
  // moves no highlight but brings the row back.
  return moved || shownBefore != s.FirstShown ? StoriesAction::Repaint : StoriesAction::None;
}

}  // namespace

int ItemAt(const StoriesScreen& s, const StoriesLayout& layout, int x, int y) {
  for (size_t i = 0; i < layout.Rows.size(); ++i) {
    // Rows show entries from FirstShown on: with FirstShown 3, the second row is entry 4. Rows
    // past the end of a short list hit nothing.
    const int entry = s.FirstShown + static_cast<int>(i);
    if (entry < EntryCount(s) && Inside(layout.Rows[i], x, y)) return entry;
  }
  return Inside(layout.AddButton, x, y) ? s.AddItem() : -1;
}

StoriesAction StoriesKey(StoriesScreen& s, int key, int modifiers) {
  // With nothing highlighted the keys count from -1, so Tab and Down land on item 0. Select clamps
  // the rest, so the movement stops at both ends and does not wrap.
  const int at = s.Selected < 0 ? -1 : s.Selected;
  switch (key) {
    case KeyTab: return Select(s, (modifiers & ModShift) ? std::max(0, at - 1) : at + 1);
    case KeyUp: return Select(s, at - 1);
    case KeyDown: return Select(s, at + 1);
    case KeyHome: return Select(s, 0);
    case KeyEnd: return Select(s, s.AddItem());
    case KeyPageUp: return Select(s, at - kStoryRowsShown);
    case KeyPageDown: return Select(s, at + kStoryRowsShown);
    case KeyReturn:
    case KeySpace: return ChooseStory(s);
    case KeyEscape: return StoriesAction::Quit;
    default: return StoriesAction::None;
  }
}

StoriesAction StoriesPointer(StoriesScreen& s, const StoriesLayout& layout, int x, int y) {
  // Off every item the highlight stays where it was, for Return to choose.
  const int item = ItemAt(s, layout, x, y);
  if (item < 0 || item == s.Selected) return StoriesAction::None;
  s.Selected = item;
  return StoriesAction::Repaint;
}

StoriesAction StoriesClick(StoriesScreen& s, const StoriesLayout& layout, int x, int y) {
  const int item = ItemAt(s, layout, x, y);
  if (item < 0) return StoriesAction::None;
  s.Selected = item;
  return ChooseStory(s);
}

StoriesAction StoriesWheel(StoriesScreen& s, int delta) {
  // A positive delta scrolls towards the start: from FirstShown 2, a delta of 3 stops at 0. The
  // highlight stays on its item even when that leaves the view.
  const int first = std::clamp(s.FirstShown - delta, 0, LastFirstRow(s));
  if (first == s.FirstShown) return StoriesAction::None;
  s.FirstShown = first;
  return StoriesAction::Repaint;
}

StoriesAction ChooseStory(StoriesScreen& s) {
  if (s.Selected == s.AddItem()) {
    s.Message = AddStoryHint();
    return StoriesAction::Repaint;
  }
  // Return or Space before anything is highlighted does nothing.
  if (s.Selected < 0 || s.Selected >= EntryCount(s)) return StoriesAction::None;
  const LibraryEntry& e = s.Entries[static_cast<size_t>(s.Selected)];
  // An entry with a problem is not played; its reason goes to the message line.
  if (e.Problem.empty()) return StoriesAction::Play;
  s.Message = WithSystemSeparators(e.Problem);
  return StoriesAction::Repaint;
}

std::string AddStoryHint() {
  return "Drop a story file (.vellmoor) on this window to add it, or start the game with: vellmoor --add FILE";
}

void ShowAddedStory(StoriesScreen& s, std::vector<LibraryEntry> entries, const std::string& path) {
  s.Entries = std::move(entries);
  s.Selected = 0;
  // The new list may be shorter, so the old scroll position is held within it.
  s.FirstShown = std::min(s.FirstShown, LastFirstRow(s));
  // Emptied first because an empty message after the loop means that no entry has this path; the
  // highlight then stays on item 0.
  s.Message.clear();
  for (size_t i = 0; i < s.Entries.size(); ++i) {
    if (s.Entries[i].Path != path) continue;
    s.Selected = static_cast<int>(i);
    s.Message = "Added \u201C" + s.Entries[i].Title + "\u201D to your stories.";
  }
  if (s.Message.empty()) s.Message = "Added " + WithSystemSeparators(path) + " (the same story is listed already).";
  ScrollToSelected(s);
}
