// The calls of SystemFiles.h that are the browser's own; the rest are POSIX (posix/),
// over emscripten's file system in the page.
#include "platform/SystemFiles.h"

#include "platform/DataFolder.h"
#include "platform/UserFolders.h"

#include <cstdio>
#include <cstdlib>
#include <emscripten.h>

namespace {

// Copies the page's files to IndexedDB and waits for it (the game's stack is put
// aside meanwhile: ASYNCIFY). 0 when that worked; 1 when the browser failed, 2 when
// another tab of the game keeps the player's files; why in `why`.
// Module.vellmoorSyncFiles (pre.js) does the copy, so the page may watch it.
EM_ASYNC_JS(int, CopyFilesToIndexedDb, (char* why, int size), {
  var error = await Module['vellmoorSyncFiles']();
  if (!error) return 0;
  stringToUTF8(String(error.message || error), why, size);
  return error.elsewhere ? 2 : 1;
});

// The arguments the game started itself again with, carried across the page's reload
// (pre.js), each ended by a newline; null when the page was not started so.
EM_JS(char*, ArgumentsCarriedOver, (), {
  var args = Module['vellmoorStartAgain'];
  if (args === null || args === undefined) return 0;
  var ok = Array.isArray(args) && args.every(function (a) { return typeof a === 'string' && a.indexOf('\n') < 0; });
  var text = ok ? args.map(function (a) { return a + '\n'; }).join('') : '\n\n';  // refused below
  var size = lengthBytesUTF8(text) + 1, copy = _malloc(size);
  stringToUTF8(text, copy, size);
  return copy;
});

// Keeps the arguments for the page's next start and reloads the page; 0 when the
// browser keeps nothing for it (no session storage).
EM_JS(int, ReloadWithArguments, (const char* joined), {
  var args = UTF8ToString(joined).split('\n');
  args.pop();
  try {
    sessionStorage.setItem('vellmoor-start-again', JSON.stringify(args));
  } catch (e) {
    console.warn('Vellmoor: the page cannot keep what to start with: ' + e);
    return 0;
  }
  Module['vellmoorUnsavedPlay'] = false;  // asked already, as for New Game
  Module['vellmoorStartingAgain'] = true;
  setTimeout(function () { location.reload(); }, 0);
  return 1;
});

}  // namespace

// The page's own arguments (its story file, if any), or those the game started itself
// again with when they are of the kind it makes.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> given(argv + (argc > 0 ? 1 : 0), argv + argc);
  char* carried = ArgumentsCarriedOver();
  if (!carried) return given;
  std::vector<std::string> again;
  std::string text = carried;
  std::free(carried);
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    again.push_back(text.substr(at, end - at));
  if (std::optional<std::vector<std::string>> accepted = ArgumentsToStartAgain(again, PlayersLibraryFolder()))
    return *accepted;
  std::fprintf(stderr, "Vellmoor: the page's arguments to start again are not the game's own; it starts as usual\n");
  return given;
}

// A page starts no programs.
int RunProgram(const std::vector<std::string>&) { return -1; }

// The page's file system has no program file: the build packs the data where an
// installed game would find it from this folder.
std::string ProgramFolder() { return "/game/bin"; }

// The player's folder (HOME) is IndexedDB's, mounted by pre.js: every file written
// there is copied out before the game goes on, so a save the browser cannot keep is
// reported as any failed save. One tab of the game's address keeps the files; in
// another, a save fails with the reason, and nothing of the first tab's is touched.
std::string KeepWrittenFile(const std::string&) {
  char why[256] = "";
  switch (CopyFilesToIndexedDb(why, sizeof why)) {
    case 0: return "";
    case 2: return why;
    default: return std::string("the browser cannot keep it (") + why + ")";
  }
}

bool WrittenFilesKeptApart() { return true; }

// The page starts the game again by reloading itself, once the player's files (a story
// just added to the library among them) are in IndexedDB; the arguments go with it.
bool StartProgramAgain(const std::vector<std::string>& args) {
  std::string joined;
  for (const std::string& a : args) {
    if (a.find('\n') != std::string::npos) return false;
    joined += a + '\n';
  }
  // A story to play must be in IndexedDB to be found after the reload; the Stories
  // screen is shown again whatever this tab could keep.
  char why[256] = "";
  if (CopyFilesToIndexedDb(why, sizeof why) != 0 && !args.empty() && args.front() == "--data") {
    std::fprintf(stderr, "Vellmoor: the story cannot be kept for the new start: %s\n", why);
    return false;
  }
  return ReloadWithArguments(joined.c_str()) != 0;
}

bool CanStartProgramAgain() { return true; }
