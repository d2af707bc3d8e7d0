// The browser: the game runs inside the page's canvas, which the page sizes and puts
// in full screen; the page outlives the game.
#include "platform/Host.h"

#include "platform/SystemFiles.h"

#include <SDL.h>
#include <emscripten.h>
#include <filesystem>
#include <system_error>

namespace {

// Gives the page one animation frame: the game's stack is put aside (ASYNCIFY) and
// taken up again from the browser's requestAnimationFrame. The time the game worked
// since it last woke is added to Module.vellmoorClock (pre.js), which
// tools/web/measure.py reads.
EM_ASYNC_JS(void, WaitAnimationFrame, (), {
  var clock = Module['vellmoorClock'];
  if (clock.woke !== null) {
    clock.busyMs += performance.now() - clock.woke;
    clock.wakes++;
  }
  await new Promise(function(resume) { requestAnimationFrame(function() { resume(); }); });
  clock.woke = performance.now();
});

// Fetches `url` (relative to the page) into the file `path`; the page keeps one fetch
// per file (pre.js).
EM_ASYNC_JS(void, FetchIntoFile, (const char* url, const char* path), {
  await Module['fetchIntoFile'](UTF8ToString(url), UTF8ToString(path));
});

}  // namespace

bool WaitForEvent(SDL_Event& event, int timeoutMs) {
  const Uint32 start = SDL_GetTicks();
  for (;;) {
    if (SDL_PollEvent(&event)) return true;
    if (timeoutMs >= 0 && SDL_GetTicks() - start >= static_cast<Uint32>(timeoutMs)) return false;
    WaitAnimationFrame();
  }
}

// The canvas's size follows the page (its CSS box); SDL reports each change.
uint32_t HostWindowFlags(bool) { return SDL_WINDOW_RESIZABLE; }

bool GameSwitchesFullScreen() { return false; }

bool ClosingEndsProgram() { return false; }

void FetchOnFirstUse(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(PathFromUtf8(path), ec)) return;
  // Only the data folder's own files are fetched, by their place in it.
  const fs::path absolute = fs::absolute(PathFromUtf8(path), ec).lexically_normal();
  if (ec) return;
  const fs::path relative = absolute.lexically_relative(fs::current_path(ec));
  if (ec || relative.empty() || *relative.begin() == "..") return;
  FetchIntoFile(GenericUtf8(relative).c_str(), Utf8FromPath(absolute).c_str());
}

void NoteUnsavedPlay(bool unsaved) {
  EM_ASM({ Module['vellmoorUnsavedPlay'] = !!$0; }, unsaved);
}

void ProgramEnded(int status) {
  EM_ASM({ if (Module['onGameEnded']) Module['onGameEnded']($0); }, status);
}
