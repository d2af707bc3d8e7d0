#include "platform/Host.h"

#include "platform/GameError.h"
#include "platform/TextFile.h"

#include <SDL.h>
#include <emscripten.h>
#include <filesystem>
#include <system_error>

namespace {

// Gives the page one animation frame: the game's stack is put aside (ASYNCIFY) and
// taken up again from the browser's requestAnimationFrame.
EM_ASYNC_JS(void, WaitAnimationFrame, (), {
  await new Promise(function(resume) { requestAnimationFrame(function() { resume(); }); });
});

// Copies the page's files to IndexedDB. 0 when that worked; else 1, and why in `why`.
EM_ASYNC_JS(int, CopyFilesToIndexedDb, (char* why, int size), {
  var error = await new Promise(function(done) { FS.syncfs(false, done); });
  if (!error) return 0;
  stringToUTF8(String(error.message || error), why, size);
  return 1;
});

// Fetches `url` (relative to the page) into the file `path`; the page's loader keeps
// one fetch per file (see pre.js), so a track the page fetches ahead is not fetched
// twice.
EM_ASYNC_JS(void, FetchIntoFile, (const char* url, const char* path), {
  await Module['fetchIntoFile'](UTF8ToString(url), UTF8ToString(path));
});

}  // namespace

bool WaitForEvent(SDL_Event& event, int timeoutMs) {
  Uint32 start = SDL_GetTicks();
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

void KeepWrittenFile(const std::string& path) {
  char why[256] = "";
  if (CopyFilesToIndexedDb(why, sizeof why) != 0)
    throw GameError(DescribeFile(path, std::string("cannot keep it in the browser's storage: ") + why));
}

void FetchOnFirstUse(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(path, ec)) return;
  // Only the data folder's own files are fetched, by their place in it.
  fs::path relative = fs::path(path).lexically_relative(fs::current_path(ec));
  if (ec || relative.empty() || *relative.begin() == "..") return;
  FetchIntoFile(relative.generic_string().c_str(), fs::absolute(path, ec).string().c_str());
}
