// How the game waits in the page (web/Host.cpp's WaitForEvent): it sleeps until the
// page has an event for it or its next timer is due, and an idle page costs nothing.
// The events SDL turns into the game's (keys, the mouse, fingers, a resize, the
// focus...) wake it once their own handlers have run; a plugged-in game controller,
// which SDL reads by looking at it, has the game look every frame. A resize is noted
// (Module.vellmoorResized), as SDL misses one that changes the pixel ratio alone.
var gameWaking = null;

function wakeTheGame() {
  var wake = gameWaking;
  gameWaking = null;
  if (wake) wake();
}

if (typeof window !== 'undefined') {
  ['keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'mouseenter',
   'mouseleave', 'wheel', 'touchstart', 'touchmove', 'touchend', 'touchcancel', 'resize',
   'focus', 'blur', 'visibilitychange', 'fullscreenchange', 'pointerlockchange',
   'gamepadconnected', 'gamepaddisconnected'].forEach(function (type) {
    window.addEventListener(type, function () {
      if (type === 'resize') Module['vellmoorResized'] = true;
      setTimeout(wakeTheGame, 0);
    }, {capture: true, passive: true});
  });
}

// A file dropped on the page, written into its files at `path` (index.html): the game
// gets it as a file dropped on its window (web/Host.cpp).
Module['vellmoorDropFile'] = function (path) {
  Module['vellmoorDropped'] = path;
  Module['_VellmoorFileDropped']();
  setTimeout(wakeTheGame, 0);
};

function controllerPlugged() {
  if (typeof navigator === 'undefined' || !navigator.getGamepads) return false;
  var pads = navigator.getGamepads();
  for (var i = 0; i < pads.length; i++)
    if (pads[i]) return true;
  return false;
}

// The game's working time in the page: the milliseconds from each wake to the next
// wait, summed, and how many such wakes. tools/web/measure.py reads it.
Module['vellmoorClock'] = { busyMs: 0, wakes: 0, woke: null };

// A promise kept at the page's next event for the game, or after `timeoutMs`
// milliseconds (-1: no limit).
Module['vellmoorWait'] = function (timeoutMs) {
  var clock = Module['vellmoorClock'];
  if (clock.woke !== null) {
    clock.busyMs += performance.now() - clock.woke;
    clock.wakes++;
  }
  if (controllerPlugged()) timeoutMs = timeoutMs < 0 ? 16 : Math.min(timeoutMs, 16);
  return new Promise(function (resume) {
    var timer = timeoutMs >= 0 ? setTimeout(wakeTheGame, timeoutMs) : null;
    gameWaking = function () {
      if (timer !== null) clearTimeout(timer);
      clock.woke = performance.now();
      resume();
    };
  });
};
