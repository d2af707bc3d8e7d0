#pragma once
// The Stories screen at start (menus/StoriesScreen.h) in the game's window: the
// pointer, the keys and the wheel go to the screen, a story file dropped on the window
// is added to the player's library (game/Library.h), and the screen ends when the
// player chooses a story or leaves.

#include "game/Library.h"
#include "menus/StoriesScreen.h"
#include "platform/Picture.h"
#include "render/StoriesPainter.h"

#include <string>

class Canvas;
class Dialogs;
class SdlWindow;
struct EventSink;

// The screen and what it acts on; headless, for the event loop to drive.
class StoriesSession {
public:
  StoriesSession(Canvas& canvas, int width, int height, LibraryPlaces places, std::vector<LibraryEntry> entries);
  StoriesScreen Screen;
  StoriesLook Look;
  Picture PlateImg;  // the shipped story's plate, when it has one
  bool Closed = false;
  // The entry of the story chosen; -1 while Closed is false, or when the player left.
  int Chosen = -1;

  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  void KeyDown(int key, int modifiers);
  void Wheel(int delta);
  void Resized(int width, int height);
  // A story file dropped on the window: added to the library and highlighted, or the
  // reason it was refused shown at the foot of the screen.
  void FileDropped(const std::string& path);
  void Paint();

private:
  void Act(StoriesAction action);
  Canvas& canvas_;
  int width_, height_;
  LibraryPlaces places_;
};

EventSink StoriesEvents(StoriesSession& session);

// Shows the screen in the window until the player chooses or leaves: the chosen
// story's entry, or an entry with an empty Path when the player left.
LibraryEntry RunStoriesScreen(SdlWindow& window, Dialogs& dialogs, const LibraryPlaces& places,
                              std::vector<LibraryEntry> entries, int textStep);
