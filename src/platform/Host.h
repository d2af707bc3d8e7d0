#pragma once
// What differs between a desktop window and a web page inside the platform layer: how
// the event loop waits, the window's mode, what closing the game means, files fetched
// on first use, and the program's end. desktop/ (Linux and Windows) and web/ each
// implement this header.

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
// the game goes back to its main menu instead, and ends only from the main menu.
bool ClosingEndsProgram();

// Makes sure a file that is fetched only when first used (the browser's music, to keep
// the first download small) is in the file system before it is opened. A file that
// cannot be fetched stays missing, and the caller reports it as any missing file.
void FetchOnFirstUse(const std::string& path);

// Whether play would be lost if the program ended now: a web page then asks before
// the tab or the window goes (the desktop's window asks through the game itself).
void NoteUnsavedPlay(bool unsaved);

// The game has ended with this exit status; a web page says so to the player (the
// page stays, and nothing would show that the game no longer runs).
void ProgramEnded(int status);
