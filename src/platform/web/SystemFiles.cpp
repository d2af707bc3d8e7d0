// The calls of SystemFiles.h that are the browser's own; the rest are POSIX (posix/),
// over emscripten's file system in the page.
#include "platform/SystemFiles.h"

#include "platform/DataFolder.h"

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

}  // namespace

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

// A page is not started again: it plays the story it was given.
bool StartProgramAgain(const std::vector<std::string>&) { return false; }
bool CanStartProgramAgain() { return false; }
