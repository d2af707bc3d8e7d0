// The browser: the game runs inside the page's canvas, which the page sizes and puts
// in full screen; the page outlives the game.
#include "platform/Host.h"

#include "platform/GameError.h"
#include "platform/StoryArchive.h"
#include "platform/SystemFiles.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <filesystem>
#include <system_error>

namespace {

// Sleeps until the page has an event for the game (a key, the mouse, a finger, a
// resize...) or `timeoutMs` milliseconds have passed (-1: no limit): the game's stack
// is put aside (ASYNCIFY) and the page costs nothing meanwhile. Module.vellmoorWait is
// in wait.js, which also times the game's work between two waits (Module.vellmoorClock).
EM_ASYNC_JS(void, WaitForPage, (int timeoutMs), {
  await Module['vellmoorWait'](timeoutMs);
});

// The window the game draws in, once FitWindowToHost has seen it.
SDL_Window* gameWindow = nullptr;

// Whether the page was resized since the last look (wait.js).
EM_JS(int, PageResized, (), {
  var resized = Module['vellmoorResized'];
  Module['vellmoorResized'] = false;
  return resized ? 1 : 0;
});

// Whether the page has all of the game's data: it downloads what the first menu does
// not need once the game can start (index.html). A page that does not say has it all.
EM_JS(int, HasAllData, (), { return Module['vellmoorHasAllData'] === false ? 0 : 1; });

EM_ASYNC_JS(void, WaitForAllData, (), { await Module['vellmoorAllData']; });

// The text the page keeps in Module[name], copied for the game (malloc'ed); empty
// when the page keeps none there.
EM_JS(char*, PageTextCopy, (const char* name), {
  var text = Module[UTF8ToString(name)] || '';
  var size = lengthBytesUTF8(text) + 1, copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

std::string PageText(const char* name) {
  char* copy = PageTextCopy(name);
  std::string text = copy ? copy : "";
  std::free(copy);
  return text;
}

// Where a story file's tracks fetched on first play are kept, read after its parts.
const char kFetchedFolder[] = "/story/fetched";

// The rest of the story has come: it is added to the story file open, once. A rest
// that is refused leaves the first part playing, and each file it lacks is reported
// where the game asks for it.
void AddTheRestOfTheStory() {
  static bool added = false;
  if (added || OpenStoryArchivePath().empty()) return;
  // The rest of a published page's story: a second story file, written into the
  // page's files once it has arrived; none when the page has its story whole.
  const std::string rest = PageText("vellmoorStoryRest");
  if (rest.empty()) return;
  added = true;
  try {
    AddStoryArchivePart(rest);
  } catch (const GameError& e) {
    std::fprintf(stderr, "Vellmoor: %s\n", e.what());
    EM_ASM({
      var progress = document.getElementById('progress');
      if (progress) progress.textContent = 'The rest of the story could not be read: reload the page.';
    });
  }
}

// A press of the player's (a click, a key, a finger, a controller's button) may lead
// anywhere in the game, and so to any of its files; moving the pointer over the first
// menu does not.
bool MayNeedAnyFile(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_FINGERDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

// SDL plays through the page's AudioContext, and mixes at its rate: made here at the
// game's rate, before SDL would make one at the screen's (48 kHz mostly). A browser
// that refuses the rate gets SDL's own.
EM_JS(void, MakeAudioContext, (int frequency), {
  var sdl = Module['SDL2'] = Module['SDL2'] || {};
  if (sdl.audioContext || typeof AudioContext === 'undefined') return;
  try {
    sdl.audioContext = new AudioContext({ sampleRate: frequency });
    autoResumeAudioContext(sdl.audioContext);
  } catch (e) {
    console.warn('Vellmoor: the page plays sound at its own rate: ' + e);
  }
});

// Fetches `url` (relative to the page) into the file `path`; the page keeps one fetch
// per file (pre.js).
EM_ASYNC_JS(void, FetchIntoFile, (const char* url, const char* path), {
  await Module['fetchIntoFile'](UTF8ToString(url), UTF8ToString(path));
});

}  // namespace

// The page's browser drops a file on the page, not on SDL's window: the page writes it
// into its files and calls this (wait.js's Module.vellmoorDropFile), and the game gets
// it as a file dropped on its window.
extern "C" EMSCRIPTEN_KEEPALIVE void VellmoorFileDropped() {
  const std::string path = PageText("vellmoorDropped");  // the file the page has just written
  if (path.empty()) return;
  SDL_Event event{};
  event.type = SDL_DROPFILE;
  event.drop.file = SDL_strdup(path.c_str());
  event.drop.windowID = gameWindow ? SDL_GetWindowID(gameWindow) : 0;
  if (SDL_PushEvent(&event) <= 0) SDL_free(event.drop.file);
}

bool WaitForEvent(SDL_Event& event, int timeoutMs) {
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    if (SDL_PollEvent(&event)) {
      if (MayNeedAnyFile(event)) {
        if (!HasAllData()) WaitForAllData();
        AddTheRestOfTheStory();
      }
      return true;
    }
    int left = -1;
    if (timeoutMs >= 0) {
      const Uint32 waited = SDL_GetTicks() - start;
      if (waited >= static_cast<Uint32>(timeoutMs)) return false;
      left = timeoutMs - static_cast<int>(waited);
    }
    WaitForPage(left);
    // SDL follows a resize of the canvas's box, but not a new pixel ratio alone (the
    // page zoomed, the window taken to a denser screen): the window is fitted anew,
    // which SDL reports as any change of size.
    if (gameWindow && PageResized()) FitWindowToHost(gameWindow);
  }
}

// The page lays the canvas out (index.html) in CSS pixels; SDL would size the window
// so, and the browser would scale the picture up on a dense screen.
void FitWindowToHost(SDL_Window* window) {
  gameWindow = window;
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  if (w != width || h != height) SDL_SetWindowSize(window, width, height);
}

// The canvas's size follows the page (its CSS box); SDL reports each change.
uint32_t HostWindowFlags(bool) { return SDL_WINDOW_RESIZABLE; }

bool GameSwitchesFullScreen() { return false; }

bool ClosingEndsProgram() { return false; }

void PrepareAudioOutput(int frequency) { MakeAudioContext(frequency); }

void FetchOnFirstUse(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A story file carries its music inside, or (a published page's) leaves its tracks
  // beside the page, fetched by their place in the story into a folder read with it.
  const std::string& story = OpenStoryArchivePath();
  if (!story.empty() && path.rfind(story + "/", 0) == 0) {
    const std::string inside = path.substr(story.size() + 1);
    const fs::path track = PathFromUtf8(inside).lexically_normal();
    if (ArchiveEntry(inside) != ArchiveEntryKind::Missing || track.empty() || *track.begin() != "soundtrack" ||
        GenericUtf8(track) != inside)
      return;
    try {
      AddStoryFetchFolder(kFetchedFolder);
    } catch (const GameError& e) {
      std::fprintf(stderr, "Vellmoor: %s\n", e.what());
      return;
    }
    const fs::path into = PathFromUtf8(std::string(kFetchedFolder) + "/" + inside);
    fs::create_directories(into.parent_path(), ec);
    FetchIntoFile(inside.c_str(), Utf8FromPath(into).c_str());
    return;
  }
  if (fs::exists(PathFromUtf8(path), ec)) return;
  // Only the data folder's own files are fetched, by their place in it.
  const fs::path absolute = fs::absolute(PathFromUtf8(path), ec).lexically_normal();
  if (ec) return;
  const fs::path relative = absolute.lexically_relative(fs::current_path(ec));
  if (ec || relative.empty() || *relative.begin() == "..") return;
  FetchIntoFile(GenericUtf8(relative).c_str(), Utf8FromPath(absolute).c_str());
}

void NoteSavesFolder(const std::string& folder) {
  EM_ASM({ Module['vellmoorSavesFolder'] = UTF8ToString($0); }, folder.c_str());
}

void NoteUnsavedPlay(bool unsaved) {
  EM_ASM({ Module['vellmoorUnsavedPlay'] = !!$0; }, unsaved);
}

bool DroppedFilesStay() { return false; }

void ProgramEnded(int status) {
  EM_ASM({ if (Module['onGameEnded']) Module['onGameEnded']($0); }, status);
}
