#include "platform/SdlApp.h"

#include "platform/Canvas.h"
#include "platform/GameError.h"
#include "platform/Host.h"
#include "platform/SystemFiles.h"
#include "platform/Keys.h"
#include "platform/Timer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <cstring>
#include <exception>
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

namespace {

// Runs one handler; an error it lets out is reported. False when the player quits.
template <typename Handler>
bool Guarded(Dialogs& dialogs, Handler&& handler) {
  try {
    handler();
    return true;
  } catch (const std::exception& e) {
    return dialogs.ReportError(e.what());
  }
}

// The game's code for an SDL key; KeyNone for keys the game does not listen to.
int GameKeyOf(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<int>(sym);
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<int>(sym);
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) return '1' + static_cast<int>(sym - SDLK_KP_1);
  if (sym >= SDLK_F1 && sym <= SDLK_F12) return FunctionKey(1 + static_cast<int>(sym - SDLK_F1));
  switch (sym) {
    case SDLK_KP_0: return '0';
    case SDLK_RETURN: case SDLK_KP_ENTER: return KeyReturn;
    case SDLK_ESCAPE: return KeyEscape;
    case SDLK_TAB: return KeyTab;
    case SDLK_SPACE: return KeySpace;
    case SDLK_BACKSPACE: return KeyBackspace;
    case SDLK_UP: return KeyUp;
    case SDLK_DOWN: return KeyDown;
    case SDLK_LEFT: return KeyLeft;
    case SDLK_RIGHT: return KeyRight;
    case SDLK_HOME: return KeyHome;
    case SDLK_END: return KeyEnd;
    case SDLK_PAGEUP: return KeyPageUp;
    case SDLK_PAGEDOWN: return KeyPageDown;
    case SDLK_LCTRL: case SDLK_RCTRL: return KeyCtrl;
    default: return KeyNone;
  }
}

// The sticks push an arrow once when they leave the middle, and again only after
// they came back to it.
constexpr int kStickPushed = 20000, kStickResting = 8000;

// Controllers, opened as they are plugged in (SDL announces those present at start the
// same way) and closed as they go.
class Controllers {
public:
  ~Controllers() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
  }
  void Added(int deviceIndex) {
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
      open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
  }
  void Removed(SDL_JoystickID id) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
  }
  // The arrow a stick's motion gives, once per push.
  int StickKey(SDL_JoystickID id, int axis, int value) {
    bool& pushed = pushed_[{id, axis}];
    if (pushed) {
      if (std::abs(value) < kStickResting) pushed = false;
      return KeyNone;
    }
    int key = GameKeyOfStick(axis, value);
    pushed = key != KeyNone;
    return key;
  }

private:
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<std::pair<SDL_JoystickID, int>, bool> pushed_;
};

int GameModifiersOf(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? ModShift : 0) | ((mod & KMOD_CTRL) ? ModCtrl : 0) |
         ((mod & KMOD_ALT) ? ModAlt : 0);
}

// Only moving keys repeat while held: a held Return must not click through a dialogue.
bool Repeats(int key) {
  return key == KeyUp || key == KeyDown || key == KeyLeft || key == KeyRight || key == KeyTab ||
         key == KeyPageUp || key == KeyPageDown;
}

int MillisecondsToNextTimer(const std::vector<TTimer*>& timers) {
  int64_t now = NowMs();
  int64_t next = -1;
  for (TTimer* t : timers)
    if (t->Enabled()) next = next < 0 ? t->Due() : std::min(next, t->Due());
  if (next < 0) return -1;  // no timer runs: wait for an event alone
  return static_cast<int>(std::clamp<int64_t>(next - now, 0, 1000 * 60));
}

}  // namespace

int GameKeyOfControllerButton(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return KeyUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return KeyDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return KeyLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return KeyRight;
    case SDL_CONTROLLER_BUTTON_A: return KeyReturn;
    case SDL_CONTROLLER_BUTTON_B: return KeyEscape;
    case SDL_CONTROLLER_BUTTON_START: return KeyPause;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return KeySpeedDown;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return KeySpeedUp;
    default: return KeyNone;
  }
}

int GameKeyOfStick(int axis, int value) {
  if (std::abs(value) < kStickPushed) return KeyNone;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) return value < 0 ? KeyLeft : KeyRight;
  if (axis == SDL_CONTROLLER_AXIS_LEFTY) return value < 0 ? KeyUp : KeyDown;
  return KeyNone;
}

SdlModalScreen::~SdlModalScreen() {
  if (kept_) SDL_FreeSurface(kept_);
}

bool SdlModalScreen::CanDraw() {
  if (!window_.Handle()) return false;
  try {
    canvas_.FontName = "DejaVu Sans";
    canvas_.FontSize = 12;
    return canvas_.TextWidth("Yes") > 0;  // a font is there and renders
  } catch (const std::exception&) {
    return false;
  }
}

Canvas& SdlModalScreen::Surface() { return canvas_; }

void SdlModalScreen::KeepFrame() {
  if (kept_) SDL_FreeSurface(kept_);
  kept_ = SDL_DuplicateSurface(canvas_.Surface());
}

void SdlModalScreen::RestoreFrame() {
  if (!kept_) return;
  SDL_SetSurfaceBlendMode(kept_, SDL_BLENDMODE_NONE);
  SDL_BlitSurface(kept_, nullptr, canvas_.Surface(), nullptr);
  canvas_.Dirty = true;
}

void SdlModalScreen::Show() {
  window_.Present(canvas_.Surface());
  canvas_.Dirty = false;
}

ModalEvent SdlModalScreen::Wait() {
  for (;;) {
    SDL_Event ev;
    if (!WaitForEvent(ev, -1)) return {ModalEvent::Quit};
    switch (ev.type) {
      case SDL_QUIT:
        SDL_PushEvent(&ev);  // kept for the event loop, which then ends the game
        return {ModalEvent::Quit};
      case SDL_DROPFILE:  // nothing is dropped on a question
        SDL_free(ev.drop.file);
        break;
      case SDL_MOUSEMOTION:  // positions in the picture area, as the game's own
        return {ModalEvent::Move, 0, ev.motion.x - window_.Area().X, ev.motion.y - window_.Area().Y};
      case SDL_MOUSEBUTTONDOWN:
        return {ModalEvent::Click, 0, ev.button.x - window_.Area().X, ev.button.y - window_.Area().Y};
      case SDL_KEYDOWN:
        if (int key = GameKeyOf(ev.key.keysym.sym); key != KeyNone && (!ev.key.repeat || Repeats(key)))
          return {ModalEvent::Key, key};
        break;
      case SDL_CONTROLLERBUTTONDOWN:
        if (int key = GameKeyOfControllerButton(ev.cbutton.button); key != KeyNone) return {ModalEvent::Key, key};
        break;
      case SDL_WINDOWEVENT:
        if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) return {ModalEvent::Repaint};
        break;
      default:
        break;
    }
  }
}

void RunEventLoop(SdlWindow& window, SurfaceCanvas& canvas, const EventSink& sink,
                  const std::vector<TTimer*>& timers, Dialogs& dialogs) {
  bool running = true;
  Controllers controllers;
  // Closing (or quitting at an error) ends the game; where closing cannot end the
  // program (a web page), the game goes back to its main menu, and ends only from there.
  auto handle = [&](auto&& handler) {
    if (Guarded(dialogs, handler) && !sink.Closed()) return;
    bool back = false;
    if (!ClosingEndsProgram() && sink.BackToMainMenu) {
      bool went = false;
      back = Guarded(dialogs, [&] { went = sink.BackToMainMenu(); }) && went && !sink.Closed();
    }
    if (!back) running = false;
  };
  // The surface follows the picture area; the game repaints into it.
  auto rebuild = [&] {
    PictureArea area = window.Area();
    if (area.Width != canvas.Surface()->w || area.Height + 25 != canvas.Surface()->h) {
      canvas.Resize(area.Width, area.Height + 25);
      if (sink.Resized) handle([&] { sink.Resized(area.Width, area.Height); });
    }
    canvas.Dirty = true;
  };
  // Each shown frame is counted. The events already waiting when a frame has been
  // shown were made while the frame before it was on screen; the game is told, for
  // each key and click, the frame the player was looking at.
  int64_t frame = 0;
  int olderEvents = 0;
  auto madeOn = [&] {
    if (olderEvents <= 0) return frame;
    --olderEvents;
    return frame - 1;
  };
  while (running) {
    SDL_Event ev;
    bool got = WaitForEvent(ev, MillisecondsToNextTimer(timers));
    while (got && running) {
      const int64_t made = madeOn();
      if (sink.InputMade) sink.InputMade(made);
      switch (ev.type) {
        case SDL_QUIT:
          running = false;
          break;
        case SDL_DROPFILE:
          if (ev.drop.file && sink.FileDropped) sink.FileDropped(ev.drop.file);
          SDL_free(ev.drop.file);
          break;
        case SDL_MOUSEMOTION: {
          PictureArea area = window.Area();
          handle([&] { sink.MouseMove(ev.motion.x - area.X, ev.motion.y - area.Y); });
          break;
        }
        case SDL_MOUSEBUTTONDOWN: {
          PictureArea area = window.Area();  // a click on a black bar is no click on the game
          if (area.Contains(ev.button.x, ev.button.y))
            handle([&] { sink.MouseDown(ev.button.x - area.X, ev.button.y - area.Y); });
          break;
        }
        case SDL_MOUSEBUTTONUP:
          if (sink.MouseUp) handle([&] { sink.MouseUp(); });
          break;
        case SDL_KEYDOWN: {
          int key = GameKeyOf(ev.key.keysym.sym);
          if (key == KeyNone || (ev.key.repeat && !Repeats(key))) break;
          int modifiers = GameModifiersOf(ev.key.keysym.mod);
          if (key == FunctionKey(11) || (key == KeyReturn && (modifiers & ModAlt))) {
            if (!ev.key.repeat && GameSwitchesFullScreen()) {
              window.ToggleFullScreen();
              rebuild();
            }
            break;
          }
          handle([&] { sink.KeyDown(key, modifiers); });
          break;
        }
        case SDL_KEYUP:
          if (int key = GameKeyOf(ev.key.keysym.sym); key != KeyNone && sink.KeyUp) handle([&] { sink.KeyUp(key); });
          break;
        case SDL_CONTROLLERDEVICEADDED:
          controllers.Added(ev.cdevice.which);
          break;
        case SDL_CONTROLLERDEVICEREMOVED:
          controllers.Removed(ev.cdevice.which);
          break;
        case SDL_CONTROLLERBUTTONDOWN:
          if (int key = GameKeyOfControllerButton(ev.cbutton.button); key != KeyNone)
            handle([&] { sink.KeyDown(key, ModNone); });
          break;
        case SDL_CONTROLLERAXISMOTION:
          if (int key = controllers.StickKey(ev.caxis.which, ev.caxis.axis, ev.caxis.value); key != KeyNone)
            handle([&] { sink.KeyDown(key, ModNone); });
          break;
        case SDL_MOUSEWHEEL: {
          int delta = ev.wheel.y;
          if (ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) delta = -delta;
          if (delta != 0) handle([&] { sink.MouseWheel(delta); });
          break;
        }
        case SDL_WINDOWEVENT:
          if (ev.window.event == SDL_WINDOWEVENT_EXPOSED) canvas.Dirty = true;
          if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            if (window.Refresh()) rebuild();
            else canvas.Dirty = true;  // the same size again: a page's canvas is cleared on the way
          }
          if (ev.window.event == SDL_WINDOWEVENT_CLOSE) {
            if (sink.CloseAsked)
              handle([&] { sink.CloseAsked(); });
            else
              running = false;
          }
          break;
        default:
          break;
      }
      got = SDL_PollEvent(&ev);
    }
    int64_t now = NowMs();
    for (TTimer* t : timers) {
      if (!running || !t->Enabled() || t->Due() > now) continue;
      t->Fired(now);
      handle([&] { t->OnTimer(); });
    }
    if (running && sink.PlayAtStake) NoteUnsavedPlay(sink.PlayAtStake());
    if (running && canvas.Dirty) {
      window.Present(canvas.Surface());
      canvas.Dirty = false;
      SDL_PumpEvents();  // what the player did while the frame was being made
      olderEvents = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
      ++frame;
      if (sink.FrameShown) sink.FrameShown(frame);
    }
  }
}
