/*
 * Turns SDL key codes, modifier flags, pad buttons and stick positions into the game's own key
 * codes. The key, modifier and button mappings are plain lookups that keep no state. The
 * Controllers methods hold the open pads and remember for each pad and axis whether the stick is
 * still pushed, so that a stream of motion readings becomes single arrow presses.
 */
#include "platform/SdlControls.h"

#include "platform/Keys.h"
#include "platform/SdlApp.h"

#include <cstdlib>

namespace {

// The sticks push an arrow once when they leave the middle, and again only after
// they came back to it.
constexpr int kStickPushed = 20000, kStickResting = 8000;

}  // namespace

int GameKeyOf(SDL_Keycode sym) {
  // Letters come out in lower case even with Shift held; Shift is reported only through
  // GameModifiersOf.
  if (sym >= SDLK_a && sym <= SDLK_z) return static_cast<int>(sym);
  if (sym >= SDLK_0 && sym <= SDLK_9) return static_cast<int>(sym);
  // SDL numbers keypad 1 to 9 in a row with 0 after 9, so keypad 3 gives '1' + 2 = '3' and 0 needs
  // its own case below.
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

int GameModifiersOf(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? ModShift : 0) | ((mod & KMOD_CTRL) ? ModCtrl : 0) |
         ((mod & KMOD_ALT) ? ModAlt : 0);
}

bool Repeats(int key) {
  return key == KeyUp || key == KeyDown || key == KeyLeft || key == KeyRight || key == KeyTab ||
         key == KeyPageUp || key == KeyPageDown;
}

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

// Must run while SDL is still up, since it closes pads through SDL.
Controllers::~Controllers() {
  for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
}

void Controllers::Added(int deviceIndex) {
  if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
    open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

void Controllers::Removed(SDL_JoystickID id) {
  auto it = open_.find(id);
  // A pad that failed to open was never stored.
  if (it == open_.end()) return;
  SDL_GameControllerClose(it->second);
  open_.erase(it);
}

int Controllers::StickKey(SDL_JoystickID id, int axis, int value) {
  // A pair not seen before starts as false, that is, at rest.
  bool& pushed = pushed_[{id, axis}];
  if (pushed) {
    // With readings 21000, 15000, 7000, 21000 on the left X axis, the first gives KeyRight, the
    // next two KeyNone, and the last KeyRight again.
    if (std::abs(value) < kStickResting) pushed = false;
    return KeyNone;
  }
  int key = GameKeyOfStick(axis, value);
  pushed = key != KeyNone;
  return key;
}
