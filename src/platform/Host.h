#pragma once
// What differs between the desktop and the browser inside the platform layer: how the
// event loop waits, the window's mode, what closing the game means, and whether a
// file just written must be carried to lasting storage. CMake builds HostDesktop.cpp
// or HostWeb.cpp; the rest of the platform layer is the same for both.

#include <cstdint>
#include <string>

union SDL_Event;

// Waits for the next event, at most `timeoutMs` milliseconds (-1: no limit); false
// when none came. In the browser the page runs between two looks: the game wakes once
// per animation frame and never holds the page.
bool WaitForEvent(SDL_Event& event, int timeoutMs);

// The SDL window flags for the full-screen (borderless) or the normal window.
uint32_t HostWindowFlags(bool fullScreen);

// Whether the game itself switches between full screen and a window (F11, Alt+Enter);
// in the browser the page does it, with its own button and F11.
bool GameSwitchesFullScreen();

// Whether closing the game ends the program. A web page has nothing to close: there
// the game goes back to its main menu instead.
bool ClosingEndsProgram();

// Makes a file the game has just written last beyond this run; throws GameError
// "path: why" when it cannot. On the desktop the file system already keeps it; the
// browser copies its files to IndexedDB.
void KeepWrittenFile(const std::string& path);

// Makes sure a file that is fetched only when first used (the browser's music, to keep
// the first download small) is in the file system before it is opened. A file that
// cannot be fetched stays missing, and the caller reports it as any missing file.
void FetchOnFirstUse(const std::string& path);
