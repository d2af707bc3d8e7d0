/*
 * Runs the story chooser as a small event-driven session ahead of the game itself. Pointer, key
 * and wheel events go to the screen functions, whose returned action Act turns into a repaint, a
 * choice or an exit. Resizes and dropped files bypass Act and repaint directly. The loop learns of
 * the end through Closed, after which RunStoriesScreen reads Chosen to pick the entry it returns.
 */
#include "app/StoriesRun.h"

#include "platform/Canvas.h"
#include "platform/GameError.h"
#include "platform/SdlApp.h"
#include "platform/SystemFiles.h"

StoriesSession::StoriesSession(Canvas& canvas, int width, int height, LibraryPlaces places,
                               std::vector<LibraryEntry> entries)
    : canvas_(canvas), width_(width), height_(height), places_(std::move(places)) {
  Screen.Entries = std::move(entries);
  if (!places_.Shipped.empty()) {
    // A picture that fails to load is no error here: PlateImg stays empty and the screen still
    // opens.
    try {  // the plates look as the shipped story's menus do, when it has the picture
      PlateImg = Picture::FromFile(places_.Shipped + "/images/MenuPlate.png", true);
    } catch (const GameError&) {
    }
  }
  // Points into this very object, so a copied session would still refer to the original's plate.
  Look.Plate = &PlateImg;
}

void StoriesSession::Act(StoriesAction action) {
  switch (action) {
    case StoriesAction::None: return;
    case StoriesAction::Repaint: Paint(); return;
    case StoriesAction::Play: Chosen = Screen.Selected; break;
    case StoriesAction::Quit: break;
  }
  // Only Play and Quit get here. Play with Selected at 2 leaves Chosen at 2; Quit leaves it at -1.
  Closed = true;
}

// The layout is worked out anew for each event, so hits follow the latest size.
void StoriesSession::MouseMove(int x, int y) { Act(StoriesPointer(Screen, LayOutStories(width_, height_), x, y)); }
void StoriesSession::MouseDown(int x, int y) { Act(StoriesClick(Screen, LayOutStories(width_, height_), x, y)); }
void StoriesSession::KeyDown(int key, int modifiers) { Act(StoriesKey(Screen, key, modifiers)); }
void StoriesSession::Wheel(int delta) { Act(StoriesWheel(Screen, delta)); }

void StoriesSession::Resized(int width, int height) {
  width_ = width;
  height_ = height;
  Paint();
}

void StoriesSession::FileDropped(const std::string& path) {
  try {
    const std::string copy = AddToLibrary(path, places_.Added);
    // Reached only once the copy succeeded; a GameError before this leaves the old list in place.
    ShowAddedStory(Screen, ListLibrary(places_), copy);
  } catch (const GameError& e) {
    Screen.Message = WithSystemSeparators(e.what());
  }
  Paint();
}

void StoriesSession::Paint() { PaintStories(canvas_, Screen, width_, height_, Look); }

// The handlers hold the session by reference, so it must outlive the sink.
EventSink StoriesEvents(StoriesSession& s) {
  EventSink sink;
  sink.MouseMove = [&s](int x, int y) { s.MouseMove(x, y); };
  sink.MouseDown = [&s](int x, int y) { s.MouseDown(x, y); };
  sink.KeyDown = [&s](int key, int modifiers) { s.KeyDown(key, modifiers); };
  sink.KeyUp = [](int) {};
  sink.MouseWheel = [&s](int delta) { s.Wheel(delta); };
  sink.Closed = [&s] { return s.Closed; };
  sink.Resized = [&s](int width, int height) { s.Resized(width, height); };
  sink.BackToMainMenu = [] { return false; };  // nothing is in play yet: closing ends the game
  sink.CloseAsked = [&s] { s.Closed = true; };
  sink.FrameShown = [](int64_t) {};
  sink.InputMade = [](int64_t) {};
  sink.PlayAtStake = [] { return false; };
  sink.FileDropped = [&s](const std::string& path) { s.FileDropped(path); };
  return sink;
}

LibraryEntry RunStoriesScreen(SdlWindow& window, Dialogs& dialogs, const LibraryPlaces& places,
                              std::vector<LibraryEntry> entries, int textStep) {
  const PictureArea area = window.Area();
  SurfaceCanvas canvas(area.Width, area.Height + 25);
  StoriesSession session(canvas, area.Width, area.Height, places, std::move(entries));
  session.Look.TextStep = textStep;
  // The first picture, painted after TextStep is set; later ones come only from events.
  session.Paint();
  RunEventLoop(window, canvas, StoriesEvents(session), {}, dialogs);
  if (session.Chosen < 0) return {};
  return std::move(session.Screen.Entries[static_cast<size_t>(session.Chosen)]);
}
