#pragma once
// What differs between a desktop window and a web page inside the platform layer: how
// the event loop waits, the window's mode, what closing the game means, files fetched
// on first use, and the program's end. desktop/ (Linux and Windows) and web/ each
// implement this header.

#include <cstdint>
#include <string>

union SDL_Event;
struct SDL_Window;

// Waits for the next event, at most `timeoutMs` milliseconds (-1: no limit); false
// when none came. In the browser the page runs while the game waits: the game sleeps
// until the page has an event for it or the time is up, and never holds the page.
bool WaitForEvent(SDL_Event& event, int timeoutMs);

// Gives the window the size the host lays out for the picture, in the screen's own
// pixels: a web page sizes the canvas in its layout's pixels, and the game draws at
// the screen's density (two pixels to one on most phones) instead of being scaled up.
// A desktop window keeps the size it has.
void FitWindowToHost(SDL_Window* window);

// The SDL window flags for the full-screen (borderless) or the normal window.
uint32_t HostWindowFlags(bool fullScreen);

// Whether the game itself switches between full screen and a window (F11, Alt+Enter);
// in the browser the page does it, with its own button and F11.
bool GameSwitchesFullScreen();

// Whether closing the game ends the program. A web page has nothing to close: there
// the game goes back to its main menu instead, and ends only from the main menu.
bool ClosingEndsProgram();

// Readies the sound output for the game's mixing rate, before the mixer opens it. A
// web page's audio runs at the rate the page asks for: the page is asked for the
// game's own, so the game never resamples its music (the browser does, far cheaper).
void PrepareAudioOutput(int frequency);

// Makes sure a file that is fetched only when first used (the browser's music, to keep
// the first download small) is in the file system, or among the story file's files,
// before it is opened (`path` may lie in the story file: "Fen.vellmoor/soundtrack/
// Reed.ogg"). A file that cannot be fetched stays missing, and the caller reports it
// as any missing file.
void FetchOnFirstUse(const std::string& path);

// Where the player's saves of this story are kept: a web page's own Saves panel
// exports and imports the files there.
void NoteSavesFolder(const std::string& folder);

// Whether play would be lost if the program ended now: a web page then asks before
// the tab or the window goes (the desktop's window asks through the game itself).
void NoteUnsavedPlay(bool unsaved);

// Whether a file dropped on the game stays where it was dropped from. A web page is
// handed a copy that lasts only as long as the page: a story dropped there is added
// to the player's library before it is played, so that it is found again.
bool DroppedFilesStay();

// The game has ended with this exit status; a web page says so to the player (the
// page stays, and nothing would show that the game no longer runs).
void ProgramEnded(int status);
