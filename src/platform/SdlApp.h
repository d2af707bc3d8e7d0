#pragma once
// The desktop side of the game: one borderless window over the primary display's
// usable area, the message boxes, and the event loop that feeds pointer, key and timer
// events to the game on this one thread and shows each new frame.

#include "platform/Dialogs.h"
#include "platform/Letterbox.h"
#include "platform/ModalScreen.h"

#include <functional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Window;
struct SDL_Surface;
class SurfaceCanvas;
class TTimer;

// Starts SDL's video and picture decoding; throws GameError when it cannot.
void StartSdl();

// Holds SDL for the program's life: made before the window, it shuts SDL down (and
// with it the desktop bus connection and the audio device) after everything else.
struct SdlSession {
  SdlSession() { StartSdl(); }
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// The game's window: borderless over the primary display's usable area, or a normal
// window of a given client size; F11 and Alt+Enter switch between the two.
struct WindowSize {
  int Width = 0, Height = 0;  // 0 × 0: not given
};

class SdlWindow {
public:
  // Full-screen when `windowed` is not given.
  SdlWindow(const std::string& title, WindowSize windowed = {});
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The client area's size, and the 16:9 picture area inside it.
  int Width() const { return width_; }
  int Height() const { return height_; }
  PictureArea Area() const { return FitSixteenByNine(width_, height_); }
  // Switches between the full-screen and the normal window.
  void ToggleFullScreen();
  // Reads the client size again after the window changed; true when it did.
  bool Refresh();
  // Shows the top of the frame in the picture area, with black bars around it.
  void Present(SDL_Surface* frame);
  // Takes the window off the screen at once, before the slower parts of ending the
  // program (closing the audio device waits for its thread's last buffer).
  void Hide();
  // Names the window anew (the story chosen on the Stories screen).
  void SetTitle(const std::string& title);
  SDL_Window* Handle() const { return window_; }

private:
  void Place();  // gives the window the size and border of its current mode
  void ClearAside(SDL_Surface* screen);
  void WaitForClearing();
  std::thread clearing_;
  SDL_Window* window_ = nullptr;
  int width_ = 0, height_ = 0;
  bool fullScreen_ = true;
  WindowSize windowed_{1280, 720};  // the normal window's client size
};

class SdlDialogs : public Dialogs {
public:
  explicit SdlDialogs(SDL_Window* parent) : parent_(parent) {}
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  bool ReportError(const std::string& message) override;

private:
  SDL_Window* parent_;
};

// The window as the game's own message boxes see it: the frame kept while a box is
// open, and SDL's events turned into the box's.
class SdlModalScreen : public ModalScreen {
public:
  SdlModalScreen(SdlWindow& window, SurfaceCanvas& canvas) : window_(window), canvas_(canvas) {}
  ~SdlModalScreen() override;
  bool CanDraw() override;
  Canvas& Surface() override;
  int Width() const override { return window_.Area().Width; }  // the picture area
  int Height() const override { return window_.Area().Height; }
  void KeepFrame() override;
  void RestoreFrame() override;
  void Show() override;
  ModalEvent Wait() override;

private:
  SdlWindow& window_;
  SurfaceCanvas& canvas_;
  SDL_Surface* kept_ = nullptr;
};

// The game's key for a game controller's button (an SDL_GameControllerButton): the pad
// moves as the arrows, A is Return, B is Escape, Start pauses, the shoulders change the
// clock's speed. KeyNone for the others.
int GameKeyOfControllerButton(int button);
// The arrow a stick's push gives (an SDL_GameControllerAxis and its value), or KeyNone
// while the stick rests near the middle.
int GameKeyOfStick(int axis, int value);

// What the event loop hands to the game.
struct EventSink {
  std::function<void(int x, int y)> MouseMove;
  std::function<void(int x, int y)> MouseDown;
  // A key pressed: a GameKey code and its KeyModifier flags (see Keys.h). Held
  // arrows and Tab repeat; other keys come once per press.
  std::function<void(int key, int modifiers)> KeyDown;
  // A key let go (a GameKey code).
  std::function<void(int key)> KeyUp;
  // The mouse wheel: positive is away from the player (up), in notches.
  std::function<void(int delta)> MouseWheel;
  std::function<bool()> Closed;
  // The picture area changed size (the window was switched or resized): the surface
  // is already rebuilt at width × (height + 25); the game lays out and repaints.
  std::function<void(int width, int height)> Resized;
  // Where closing cannot end the program (a web page): the game leaves its play and
  // shows its main menu instead; false when it was at the main menu already (closing
  // there ends the game).
  std::function<bool()> BackToMainMenu;
  // The window's close button or the desktop's Alt+F4: the game asks, as Escape does,
  // and closes (Closed) only when the player says so. Unset: the game ends.
  std::function<void()> CloseAsked;
  // Frames: each one shown is counted from 1 (FrameShown), and before each event the
  // game is told the count of the frame that was on screen when it was made
  // (InputMade): a key made while an earlier screen showed was meant for that one.
  std::function<void(int64_t frame)> FrameShown;
  std::function<void(int64_t frame)> InputMade;
  // Whether play would be lost if the program ended now (a web page asks before it
  // goes); asked once per turn of the loop.
  std::function<bool()> PlayAtStake;
  // A mouse button let go (may be empty): the end of a drag.
  std::function<void()> MouseUp;
  // A file dropped on the window (may be empty): its path, in UTF-8.
  std::function<void(const std::string& path)> FileDropped;
};

// Runs until the game closes or the window is closed. Sleeps until the next event or
// timer deadline. An error that escapes a handler is reported; the player may go on
// (the game goes on from the state reached) or quit.
void RunEventLoop(SdlWindow& window, SurfaceCanvas& canvas, const EventSink& sink,
                  const std::vector<TTimer*>& timers, Dialogs& dialogs);
