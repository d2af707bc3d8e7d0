// Runs before the game starts in the page. The player's own folder (saves and
// settings, under HOME) lives in the browser's IndexedDB: it is mounted here and read
// in before the game first looks at it; each file the game writes is copied back out
// (Module.vellmoorSyncFiles, called by web/SystemFiles.cpp).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var home = '/home/web_user';
  FS.mount(IDBFS, {}, home);
  addRunDependency('vellmoor-player-files');
  FS.syncfs(true, function (error) {
    if (error) console.warn('Vellmoor: the saved games cannot be read: ' + error);
    removeRunDependency('vellmoor-player-files');
  });
});

// The game's working time in the page: the milliseconds between waking from an
// animation frame and waiting for the next, summed, and how many such wakes
// (web/Host.cpp). tools/web/measure.py reads it.
Module['vellmoorClock'] = { busyMs: 0, wakes: 0, woke: null };

// Copies the page's files to IndexedDB: a promise of null, or of the error.
Module['vellmoorSyncFiles'] = function () {
  return new Promise(function (done) {
    FS.syncfs(false, function (error) { done(error || null); });
  });
};

// Files the page fetches only when the game first opens them (the music): one fetch
// per file, its bytes written where the game looks. A failed fetch leaves the file
// missing, which the game reports like any missing file.
var fetchesIntoFiles = {};
Module['fetchIntoFile'] = function (url, path) {
  if (!fetchesIntoFiles[path]) {
    fetchesIntoFiles[path] = fetch(url)
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
        return response.arrayBuffer();
      })
      .then(function (bytes) { FS.writeFile(path, new Uint8Array(bytes)); })
      .catch(function (error) {
        console.warn('Vellmoor: ' + url + ' could not be fetched: ' + error);
        delete fetchesIntoFiles[path];  // tried again when the game next asks
      });
  }
  return fetchesIntoFiles[path];
};

// Leaving the page (closing the tab or the window, reloading it, going elsewhere)
// while the game has play no save keeps: the browser asks first. The game tells
// the page after each of its turns (web/Host.cpp, NoteUnsavedPlay).
Module['vellmoorUnsavedPlay'] = false;
window.addEventListener('beforeunload', function (event) {
  if (!Module['vellmoorUnsavedPlay']) return undefined;
  event.preventDefault();
  event.returnValue = '';  // the browser's own words: "Leave site? Changes may not be saved."
  return '';
});
