#include "platform/SdlApp.h"

#include "platform/Canvas.h"
#include "platform/GameError.h"
#include "platform/Host.h"
#include "platform/SystemFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace {

// SDL's drivers that open no window anyone can see. Without a display SDL falls back
// to one of them, and the game would run unseen for ever; they are used only when
// SDL_VIDEODRIVER asks for one (as the tests do).
bool ShowsNothing(const char* driver) {
  for (const char* hidden : {"offscreen", "dummy", "evdev"})
    if (driver && std::strcmp(driver, hidden) == 0) return true;
  return false;
}

}  // namespace

void StartSdl() {
  // Closing the window (its close button, the desktop's Alt+F4) is a question for the
  // game, not the end of it: the game asks as Escape does. Alt+F4 reaches the game as
  // a key where the system would close the window at once (Windows).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw GameError(std::string("cannot open the display: ") + SDL_GetError());
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  const char* driver = SDL_GetCurrentVideoDriver();
  if (ShowsNothing(driver) && !(asked && *asked)) {
    SDL_Quit();
    throw GameError(std::string("cannot open the display (no X11 or Wayland display found; "
                                "is DISPLAY set?). SDL offered only its \"") +
                    driver + "\" driver, which shows nothing.");
  }
  // Game controllers are a comfort: a system without them plays on the keyboard.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    std::fprintf(stderr, "Vellmoor: no game controllers: %s\n", SDL_GetError());
  int formats = IMG_INIT_JPG | IMG_INIT_PNG;
  if ((IMG_Init(formats) & formats) != formats)
    throw GameError(std::string("cannot start the picture decoders: ") + IMG_GetError());
}

SdlSession::~SdlSession() {
  IMG_Quit();
  SDL_Quit();
}

static SDL_Rect UsableBounds() {
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) SDL_GetDisplayBounds(0, &usable);
  return usable;
}

// The largest display's size: a window asked for larger than any screen (16384 ×
// 16384 is 1.6 GB of surfaces) is no use to anyone.
static WindowSize LargestDisplay() {
  WindowSize largest{0, 0};
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    largest.Width = std::max(largest.Width, bounds.w);
    largest.Height = std::max(largest.Height, bounds.h);
  }
  return largest;
}

SdlWindow::SdlWindow(const std::string& title, WindowSize windowed) {
  if (windowed.Width > 0 && windowed.Height > 0) {
    const WindowSize largest = LargestDisplay();
    if (largest.Width > 0 && largest.Height > 0) {
      windowed.Width = std::min(windowed.Width, largest.Width);
      windowed.Height = std::min(windowed.Height, largest.Height);
    }
    windowed_ = windowed;
    fullScreen_ = false;
  }
  SDL_Rect usable = UsableBounds();
  Uint32 flags = SDL_WINDOW_SHOWN | HostWindowFlags(fullScreen_);
  if (fullScreen_)
    window_ = SDL_CreateWindow(title.c_str(), usable.x, usable.y, usable.w, usable.h, flags);
  else
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               windowed_.Width, windowed_.Height, flags);
  if (!window_) throw GameError(std::string("cannot open the window: ") + SDL_GetError());
  FitWindowToHost(window_);
  // The frame is painted in memory and copied to the window's own surface, which SDL
  // shows through the X server's shared memory: no GPU, no texture upload, and no
  // software OpenGL threads on machines without a graphics card.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* screen = SDL_GetWindowSurface(window_);
  if (!screen) throw GameError(std::string("cannot draw in the window: ") + SDL_GetError());
  Refresh();
  ClearAside(screen);
}

SdlWindow::~SdlWindow() {
  WaitForClearing();
  if (window_) SDL_DestroyWindow(window_);
}

// The window's surface is fresh memory the size of the screen, and the first write to
// each of its pages costs the system a page fault: on some machines that is a good
// part of the time to the first frame. It is cleared on another core while the game
// reads and paints its first screen, and waited for before anything else touches it.
void SdlWindow::ClearAside(SDL_Surface* screen) {
  void* pixels = screen->pixels;
  size_t bytes = static_cast<size_t>(screen->pitch) * static_cast<size_t>(screen->h);
  try {
    clearing_ = std::thread([pixels, bytes] { std::memset(pixels, 0, bytes); });
  } catch (const std::system_error&) {
    // no thread to be had: the first frame writes the memory itself
  }
}

void SdlWindow::WaitForClearing() {
  if (clearing_.joinable()) clearing_.join();
}

void SdlWindow::Place() {
  if (fullScreen_) {
    SDL_Rect usable = UsableBounds();
    SDL_SetWindowResizable(window_, SDL_FALSE);
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowSize(window_, usable.w, usable.h);
    SDL_SetWindowPosition(window_, usable.x, usable.y);
  } else {
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowSize(window_, windowed_.Width, windowed_.Height);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
}

void SdlWindow::ToggleFullScreen() {
  WaitForClearing();
  fullScreen_ = !fullScreen_;
  Place();
  Refresh();
}

bool SdlWindow::Refresh() {
  FitWindowToHost(window_);
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  bool changed = w != width_ || h != height_;
  width_ = w;
  height_ = h;
  if (!fullScreen_ && changed) windowed_ = {w, h};  // a resized window keeps its size
  return changed;
}

void SdlWindow::Present(SDL_Surface* frame) {
  WaitForClearing();
  SDL_Surface* screen = SDL_GetWindowSurface(window_);  // renewed if the window changed
  if (!screen) return;
  ShowInArea(frame, screen, FitSixteenByNine(screen->w, screen->h));
  SDL_UpdateWindowSurface(window_);
}

void SdlWindow::SetTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

void SdlWindow::Hide() {
  WaitForClearing();
  SDL_HideWindow(window_);
}

static int ShowBox(SDL_Window* parent, Uint32 kind, const char* caption, const std::string& message,
                   const std::vector<SDL_MessageBoxButtonData>& buttons) {
  const std::string text = WithSystemSeparators(message);
  SDL_MessageBoxData box{kind, parent, caption, text.c_str(), static_cast<int>(buttons.size()),
                         buttons.data(), nullptr};
  int chosen = -1;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    return -1;
  }
  return chosen;
}

bool SdlDialogs::AskYesNo(const std::string& caption, const std::string& text) {
  // No answers both Return and Escape: only a deliberate Yes ends or overwrites play.
  std::vector<SDL_MessageBoxButtonData> buttons = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
      {0, 1, "Yes"},
  };
  return ShowBox(parent_, SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text, buttons) == 1;
}

bool SdlDialogs::ReportError(const std::string& message) {
  std::fprintf(stderr, "Vellmoor: %s\n", WithSystemSeparators(message).c_str());
  std::vector<SDL_MessageBoxButtonData> buttons = {
      {0, 1, "Quit"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0,
       "Go on"},
  };
  return ShowBox(parent_, SDL_MESSAGEBOX_ERROR, "Error", message, buttons) != 1;
}
