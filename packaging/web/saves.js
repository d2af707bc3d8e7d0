// The page's "Saves" panel: the browser keeps the saved games for one address in one
// browser only, so a slot can be exported to a file and a file imported into a slot
// (to move to another browser or computer, or to keep a game safe when site data is
// cleared). The game itself reads the slot as any other when it is loaded.
(function () {
  'use strict';
  // The game names the folder once it has started (a story file's saves are kept by
  // its id); before that, the page's own story's.
  function folder() { return Module.vellmoorSavesFolder || '/home/web_user/.local/share/vellmoor/saves'; }
  var slots = [1, 2, 3];
  var button = document.getElementById('saves-button');
  var panel = document.createElement('div');
  panel.id = 'saves';
  panel.hidden = true;
  panel.setAttribute('role', 'dialog');
  panel.innerHTML =
    '<style>' +
    '#saves { position: fixed; inset: 0; z-index: 5; display: flex; align-items: center;' +
    '  justify-content: center; background: rgba(0, 0, 0, 0.75); font: 16px sans-serif; }' +
    '#saves > div { background: #1b1408; border: 1px solid #8a7a55; border-radius: 6px;' +
    '  padding: 1em 1.4em; max-width: 34em; }' +
    '#saves h2 { margin: 0 0 0.6em; font: 1.4em Georgia, serif; }' +
    '#saves table { border-spacing: 0.6em 0.4em; }' +
    '#saves button { font: inherit; padding: 3px 10px; }' +
    '#saves-said { min-height: 1.4em; color: #c9a85a; }' +
    '</style><div><h2>Saved games</h2>' +
    '<p>This browser keeps the saved games for this address only. Export a slot to keep ' +
    'it in a file; import a file into a slot to play it here.</p>' +
    '<table></table><p id="saves-said" role="status"></p>' +
    '<button id="saves-close">Close</button></div>';
  document.body.appendChild(panel);
  var table = panel.querySelector('table');
  var said = panel.querySelector('#saves-said');

  function slotFile(n) { return folder() + '/SaveSlot' + n + '.txt'; }
  function slotPicture(n) { return folder() + '/SaveSlot' + n + '.png'; }
  function stat(path) {
    try { return Module.FS.stat(path); } catch (e) { return null; }
  }

  function showSlots() {
    table.innerHTML = '';
    slots.forEach(function (n) {
      var info = stat(slotFile(n));
      var row = table.insertRow();
      row.insertCell().textContent = 'Slot ' + n;
      row.insertCell().textContent = info ? 'saved ' + new Date(info.mtime).toLocaleString() : 'empty';
      var out = document.createElement('button');
      out.id = 'export-' + n;
      out.textContent = 'Export';
      out.disabled = !info;
      out.onclick = function () { exportSlot(n); };
      row.insertCell().appendChild(out);
      var label = document.createElement('label');
      label.textContent = 'Import: ';
      var input = document.createElement('input');
      input.type = 'file';
      input.id = 'import-' + n;
      input.accept = '.txt,text/plain';
      input.onchange = function () { if (input.files[0]) importSlot(n, input.files[0]); };
      label.appendChild(input);
      row.insertCell().appendChild(label);
    });
  }

  function exportSlot(n) {
    var bytes = Module.FS.readFile(slotFile(n));
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'text/plain' }));
    link.download = 'Vellmoor-slot' + n + '.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 10000);
    said.textContent = 'Slot ' + n + ' is exported as ' + link.download + '.';
  }

  // A save slot's shape, looked at before it replaces anything: its story flags end
  // with a "%%" line, and the game time, the day and the coins follow as numbers. The
  // game checks the rest when the slot is loaded.
  function looksLikeSlot(bytes) {
    var lines = new TextDecoder('latin1').decode(bytes).split(/\r?\n/);
    var end = lines.indexOf('%%');
    if (bytes.length > 1 << 20 || end < 1 || lines.length < end + 6) return false;
    return lines.slice(end + 1, end + 6).every(function (line) { return /^-?\d+$/.test(line); });
  }

  function importSlot(n, file) {
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      if (!Module.vellmoorKeepsFiles) {
        said.textContent = 'Vellmoor is open in another tab, which keeps the saved games: import it there.';
      } else if (!looksLikeSlot(bytes)) {
        said.textContent = file.name + ' is not a saved game of Vellmoor: nothing was imported.';
      } else if (!stat(slotFile(n)) || window.confirm('Slot ' + n + ' holds a game. Replace it?')) {
        var earlier = stat(slotFile(n)) ? Module.FS.readFile(slotFile(n)) : null;
        var picture = stat(slotPicture(n)) ? Module.FS.readFile(slotPicture(n)) : null;
        Module.FS.mkdirTree(folder());
        Module.FS.writeFile(slotFile(n), bytes);
        if (picture) Module.FS.unlink(slotPicture(n));  // the picture was of the game replaced
        return Module.vellmoorSyncFiles().then(function (error) {
          if (!error) {
            said.textContent = file.name + ' is in slot ' + n + ': load it from the game\'s load menu.';
          } else {  // the page keeps what the browser keeps
            if (earlier) Module.FS.writeFile(slotFile(n), earlier); else Module.FS.unlink(slotFile(n));
            if (picture) Module.FS.writeFile(slotPicture(n), picture);
            said.textContent = 'Not imported: the browser cannot keep it (' + (error.message || error) + ').';
          }
          showSlots();
        });
      }
      showSlots();
    }).catch(function (error) {
      said.textContent = file.name + ' cannot be read: ' + error;
    });
  }

  // The keys are the panel's while it is open, not the game's; Escape closes it.
  window.addEventListener('keydown', function (e) {
    if (panel.hidden) return;
    e.stopImmediatePropagation();
    if (e.key === 'Escape') document.getElementById('saves-close').click();
  }, true);

  button.addEventListener('click', function () {
    said.textContent = '';
    showSlots();
    panel.hidden = false;
    document.getElementById('saves-close').focus();
  });
  document.getElementById('saves-close').addEventListener('click', function () {
    panel.hidden = true;
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.focus();
  });
})();
