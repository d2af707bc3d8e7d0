#pragma once
// SDL's keys and game controllers in the game's words (platform/Keys.h), for the event
// loop and the game's own message boxes. Used only inside src/platform.

#include <SDL.h>

#include <map>
#include <utility>

// The game's code for an SDL key; KeyNone for keys the game does not listen to.
int GameKeyOf(SDL_Keycode sym);
// SDL's modifier flags as the game's KeyModifier flags.
int GameModifiersOf(Uint16 mod);
// Only moving keys repeat while held: a held Return must not click through a dialogue.
bool Repeats(int key);

// Controllers, opened as they are plugged in (SDL announces those present at start the
// same way) and closed as they go.
class Controllers {
public:
  Controllers() = default;
  ~Controllers();
  Controllers(const Controllers&) = delete;
  Controllers& operator=(const Controllers&) = delete;
  void Added(int deviceIndex);
  void Removed(SDL_JoystickID id);
  // The arrow a stick's motion gives, once per push.
  int StickKey(SDL_JoystickID id, int axis, int value);

private:
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<std::pair<SDL_JoystickID, int>, bool> pushed_;
};
