// Runs before the game starts in the page. The player's own folder (saves, settings
// and the text seen, under HOME) lives in the browser's IndexedDB: it is mounted here
// and read in before the game first looks at it; the files the game writes are copied
// back out (Module.vellmoorSyncFiles, called by web/SystemFiles.cpp).
//
// One tab of the game's address keeps the player's files, as one desktop game holds
// its saves folder: the tab that holds the browser's lock (Web Locks) copies its
// files out, and the copy never meets another tab's, so no tab's save can delete
// another's. A second tab plays without writing (its saves fail and say why), reads
// again what the first one writes, and takes over when the first one closes. The
// page hears of each change through Module.onFilesKeeper ('another-tab', then
// 'this-tab' when it takes over).
var playerHome = '/home/web_user';
var playerFilesLock = 'vellmoor-player-files';
var playerFilesNews = typeof BroadcastChannel === 'function' ? new BroadcastChannel(playerFilesLock) : null;
Module['vellmoorKeepsFiles'] = true;

function readPlayerFiles(done) {
  FS.syncfs(true, function (error) {
    if (error) console.warn('Vellmoor: the saved games cannot be read: ' + error);
    if (done) done();
  });
}

function tellPageWhoKeepsFiles(state) {
  if (Module['onFilesKeeper']) Module['onFilesKeeper'](state);
}

// Until the page closes.
function holdForever() { return new Promise(function () {}); }

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mount(IDBFS, {}, playerHome);
  addRunDependency('vellmoor-player-files');
  var started = false;
  function start() {
    if (started) return;
    started = true;
    readPlayerFiles(function () { removeRunDependency('vellmoor-player-files'); });
  }
  var locks = typeof navigator !== 'undefined' ? navigator.locks : null;
  if (!locks) {  // an old browser, or a page not served over HTTPS: this tab writes
    start();
    return;
  }
  locks.request(playerFilesLock, {ifAvailable: true}, function (lock) {
    if (lock) {
      start();
      return holdForever();
    }
    Module['vellmoorKeepsFiles'] = false;
    tellPageWhoKeepsFiles('another-tab');
    start();
    return locks.request(playerFilesLock, function () {
      // The other tab has closed: what it wrote last is read, and this tab keeps the files.
      readPlayerFiles(function () {
        Module['vellmoorKeepsFiles'] = true;
        tellPageWhoKeepsFiles('this-tab');
      });
      return holdForever();
    });
  }).catch(function (error) {  // a page the browser keeps no locks for (a sandboxed frame)
    console.warn('Vellmoor: no lock on the saved games (' + error + '): this tab writes them');
    start();
  });
});

// A tab that does not write reads again what the writing tab has written, so its load
// menu shows the saves as they are.
if (playerFilesNews) {
  playerFilesNews.onmessage = function () {
    if (!Module['vellmoorKeepsFiles'] && typeof FS !== 'undefined') readPlayerFiles();
  };
}

// Copies the page's files to IndexedDB: a promise of null, or of the error (with
// `elsewhere` set when another tab keeps the files and nothing was copied).
Module['vellmoorSyncFiles'] = function () {
  if (!Module['vellmoorKeepsFiles']) {
    var elsewhere = new Error('Vellmoor is open in another tab, which keeps the saved games: ' +
                              'close it to save here');
    elsewhere.elsewhere = true;
    return Promise.resolve(elsewhere);
  }
  return new Promise(function (done) {
    FS.syncfs(false, function (error) {
      if (!error && playerFilesNews) playerFilesNews.postMessage('written');
      done(error || null);
    });
  });
};

// The arguments the game started itself again with (web/SystemFiles.cpp's
// StartProgramAgain), carried across the page's reload in this tab's session storage:
// read once, so a later reload starts as usual. The game takes only its own kind.
Module['vellmoorStartAgain'] = null;
try {
  var carriedArguments = sessionStorage.getItem('vellmoor-start-again');
  sessionStorage.removeItem('vellmoor-start-again');
  if (carriedArguments !== null) Module['vellmoorStartAgain'] = JSON.parse(carriedArguments);
} catch (error) {  // no session storage, or words the game did not write
  console.warn('Vellmoor: the page starts as usual: ' + error);
}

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
