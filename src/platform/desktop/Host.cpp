// The desktop (Linux and Windows): a window of the game's own, which closes with it.
#include "platform/Host.h"

#include <SDL.h>

bool WaitForEvent(SDL_Event& event, int timeoutMs) {
  return timeoutMs < 0 ? SDL_WaitEvent(&event) != 0 : SDL_WaitEventTimeout(&event, timeoutMs) != 0;
}

void FitWindowToHost(SDL_Window*) {}  // the window's own size, which its frame changes

uint32_t HostWindowFlags(bool fullScreen) {
  return fullScreen ? SDL_WINDOW_BORDERLESS : SDL_WINDOW_RESIZABLE;
}

bool GameSwitchesFullScreen() { return true; }

bool ClosingEndsProgram() { return true; }

bool DroppedFilesStay() { return true; }

void PrepareAudioOutput(int) {}  // the system's sound server takes any rate

void FetchOnFirstUse(const std::string&) {}  // every file is on the disk already

void NoteSavesFolder(const std::string&) {}  // the player finds them on the disk

void NoteUnsavedPlay(bool) {}  // the window's close button asks through the game

void ProgramEnded(int) {}  // the window is gone: the player sees the game has ended
