#pragma once
// The Stories screen, shown at start when the library holds more than the shipped
// story (game/Library.h): one row for each story (its main menu's picture, its title,
// its author and the endings seen) and "Add a story…" below them. The arrows, Tab, the
// pointer and the wheel move the highlight; Return, Space or a click chooses. What is
// chosen is told to whoever runs the screen (app/StoriesRun.h); this is the screen's
// state and its geometry only, painted by render/StoriesPainter.h.

#include "game/Library.h"
#include "platform/Canvas.h"

#include <string>
#include <vector>

// The rows shown at once; more stories scroll.
inline constexpr int kStoryRowsShown = 4;

struct StoriesScreen {
  std::vector<LibraryEntry> Entries;
  // The highlighted item: an entry's index, Entries.size() for "Add a story…", -1 for none.
  int Selected = 0;
  int FirstShown = 0;   // the entry in the top row
  std::string Message;  // a line at the foot: what adding a story did, or why a story cannot be played
  // Item Entries.size(): "Add a story…".
  int AddItem() const { return static_cast<int>(Entries.size()); }
};

// Where the screen's parts go on a W × H picture area.
struct StoriesLayout {
  TRect Heading;                // "Stories", and which rows are shown when they scroll
  std::vector<TRect> Rows;      // kStoryRowsShown rows, top to bottom
  TRect AddButton, MessageLine;
};
StoriesLayout LayOutStories(int W, int H);

// Inside a row: the picture (16:9, at the left), and the three lines beside it.
struct StoryRowParts {
  TRect Picture, Title, Author, Endings;
};
StoryRowParts RowParts(const TRect& row);

// The item at (x, y): an entry's index, AddItem(), or -1.
int ItemAt(const StoriesScreen& s, const StoriesLayout& layout, int x, int y);

enum class StoriesAction {
  None,     // nothing changed
  Repaint,  // the highlight, the rows shown or the message changed
  Play,     // play Entries[Selected]
  Quit,     // Escape: leave the game
};

// A key (platform/Keys.h): Up and Down (Tab, Shift+Tab) move the highlight, Home and
// End go to the ends, Page Up and Page Down a page; Return and Space choose; Escape quits.
StoriesAction StoriesKey(StoriesScreen& s, int key, int modifiers);
// The pointer moved: the item under it is highlighted.
StoriesAction StoriesPointer(StoriesScreen& s, const StoriesLayout& layout, int x, int y);
// A click chooses the item under the pointer.
StoriesAction StoriesClick(StoriesScreen& s, const StoriesLayout& layout, int x, int y);
// The wheel scrolls the rows, one a notch (positive is up).
StoriesAction StoriesWheel(StoriesScreen& s, int delta);
// Chooses the highlighted item: a story that can be played is played; one that cannot
// shows why; "Add a story…" says how a story is added.
StoriesAction ChooseStory(StoriesScreen& s);

// What "Add a story…" says: a story file is added by dropping it on the window, or
// from the command line.
std::string AddStoryHint();

// After a story was added at `path` (game/Library.h's AddToLibrary): the library read
// again, the story highlighted and scrolled to, and the message says so.
void ShowAddedStory(StoriesScreen& s, std::vector<LibraryEntry> entries, const std::string& path);
