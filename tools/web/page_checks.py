"""The browser test's checks of the page around the game (browser_test.py runs them):
what an idle page costs, the page's controls beside the picture and in a portal's
frame, the picture at the screen's own pixels and on a phone held upright, two tabs
of the game on one address, and a save exported to a file and imported into a fresh
browser."""
import os
import tempfile
import time

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

import browser_test as bt

TICKS = os.sysconf("SC_CLK_TCK")
# An idle page is to cost next to nothing. What is left is the music's decoding and
# mixing (about 0.6 % of a core in the menu, 1.8 % in the town, here) and the
# browser's own (0.5 %); a loaded test machine may add to that, so the check fails
# only far above it, where the game would be polling again (4 % before it slept).
IDLE_BOUND = 0.06


def chromium_processes(page):
    """pid -> (CPU seconds so far, whether it draws pages) of the browser the test
    drives and all its helpers."""
    parents, stats = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                renderer = b"--type=renderer" in f.read()
        except OSError:
            continue
        parents[int(pid)] = int(fields[1])
        stats[int(pid)] = ((int(fields[11]) + int(fields[12])) / TICKS, renderer)
    ours, grew = {page.driver.service.process.pid}, True
    while grew:
        more = {pid for pid, parent in parents.items() if parent in ours} - ours
        ours |= more
        grew = bool(more)
    return {pid: stats[pid] for pid in ours if pid in stats}


def idle_cpu(page, seconds=30):
    """The share of one core the page's drawing processes and the whole browser used
    over `seconds` of an untouched page."""
    before, t0 = chromium_processes(page), time.monotonic()
    time.sleep(seconds)
    after, t1 = chromium_processes(page), time.monotonic()
    used = {"renderer": 0.0, "browser": 0.0}
    for pid, (cpu, renderer) in after.items():
        spent = cpu - before.get(pid, (0.0, renderer))[0]
        used["browser"] += spent
        if renderer:
            used["renderer"] += spent
    return {k: v / (t1 - t0) for k, v in used.items()}


def check_idle(page, where, seconds=30, silent=10):
    """The idle page's cost over `seconds` as it is played, then over `silent` more
    seconds with the page's audio stopped, which leaves the game's and the page's own."""
    wakes = page.driver.execute_script("return Module.vellmoorClock.wakes")
    used = idle_cpu(page, seconds)
    wakes = page.driver.execute_script("return Module.vellmoorClock.wakes") - wakes
    page.driver.execute_script("Module.SDL2.audioContext.suspend()")
    try:
        quiet = idle_cpu(page, silent)
    finally:
        page.driver.execute_script("Module.SDL2.audioContext.resume()")
    print("idle %s over %d s: the page %.2f %% of a core, the whole browser %.2f %%; the game woke %.1f times a "
          "second; without sound the page %.2f %%, the browser %.2f %%" %
          (where, seconds, 100 * used["renderer"], 100 * used["browser"], wakes / seconds,
           100 * quiet["renderer"], 100 * quiet["browser"]))
    bt.check(used["renderer"] < IDLE_BOUND,
             "the idle %s costs %.1f %% of a core" % (where, 100 * used["renderer"]))
    return used


def rect(page, element_id):
    return page.driver.execute_script(
        "var r = document.getElementById(arguments[0]).getBoundingClientRect();"
        "return [r.left, r.top, r.right, r.bottom];", element_id)


def check_controls_beside(page, where):
    """The page's buttons are shown and lie outside the picture."""
    canvas = rect(page, "canvas")
    for button in ("fullscreen", "saves-button"):
        bt.check(page.driver.find_element(By.ID, button).is_displayed(), "the %s button is not shown" % button)
        left, top, right, bottom = rect(page, button)
        overlap = left < canvas[2] and right > canvas[0] and top < canvas[3] and bottom > canvas[1]
        bt.check(not overlap, "%s the %s button (%s) covers the picture (%s)" %
                 (where, button, [left, top, right, bottom], canvas))
    print("ok: %s the page's buttons lie beside the picture %s" % (where, canvas))


def check_frames(url, data):
    """In a portal's frame (of another address than the portal's page) without
    allow="fullscreen" the Full screen button is not shown; with it, it is."""
    page = bt.Page(url, data)
    try:
        # The portal's page: any page at another address of the same server.
        page.driver.get(url.replace("127.0.0.1", "localhost") + "portal")
        page.driver.execute_script("""
            document.body.innerHTML = '';
            [['plain', ''], ['allowed', 'fullscreen']].forEach(function (f) {
              var frame = document.createElement('iframe');
              frame.id = f[0]; frame.width = 960; frame.height = 600;
              if (f[1]) frame.allow = f[1];
              frame.src = arguments[0];
              document.body.appendChild(frame);
            });""".replace("arguments[0]", repr(url)))
        shown = {}
        for frame in ("plain", "allowed"):
            page.driver.switch_to.frame(page.driver.find_element(By.ID, frame))
            bt.wait_for("the page in the %s frame" % frame, lambda: page.driver.execute_script(
                "return !!document.getElementById('fullscreen')"), timeout=20)
            shown[frame] = page.driver.execute_script(
                "return [document.fullscreenEnabled, document.getElementById('fullscreen').getClientRects().length > 0]")
            page.driver.switch_to.default_content()
        bt.check(shown["plain"] == [False, False],
                 "in a frame without allow=fullscreen the button is shown (fullscreenEnabled, shown: %s)" % shown["plain"])
        bt.check(shown["allowed"] == [True, True],
                 "in a frame with allow=fullscreen the button is not shown (%s)" % shown["allowed"])
        print("ok: the Full screen button is hidden in a frame without allow=\"fullscreen\" and shown with it")
    finally:
        page.close()


def emulate(page, width, height, ratio, mobile):
    page.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})


def check_device_pixels(page):
    """With two device pixels to a CSS pixel the canvas has twice the pixels of its box
    and clicks still hit their buttons; a phone held upright is asked to turn."""
    emulate(page, 1280, 720, 2, False)
    try:
        box = bt.wait_for("the canvas at two pixels to one", lambda: (lambda b: b if abs(b[4] - 2 * b[2]) <= 2 and
                          abs(b[5] - 2 * b[3]) <= 2 else None)(page.canvas_box()), timeout=10)
        page.wait_for_art("MainMenu.jpg", "the main menu at two pixels to one")
        page.click_button("MainMenu", "LoadMenu")
        page.wait_for_load_menu("the load menu, clicked at two pixels to one")
        page.press(Keys.ESCAPE)
        page.wait_for_art("MainMenu.jpg", "the main menu again")
        print("ok: at a pixel ratio of 2 the %gx%g picture is drawn in %dx%d pixels, and clicks hit" % tuple(box[2:6]))

        emulate(page, 390, 844, 3, True)
        bt.wait_for("the page asking to turn the phone", lambda: page.driver.find_element(By.ID, "turn").is_displayed(),
                    timeout=5)
        emulate(page, 844, 390, 3, True)
        bt.wait_for("the turned phone's picture", lambda: not page.driver.find_element(By.ID, "turn").is_displayed(),
                    timeout=5)
        box = bt.wait_for("the canvas at three pixels to one", lambda: (lambda b: b if abs(b[4] - 3 * b[2]) <= 3
                          else None)(page.canvas_box()), timeout=10)
        print("ok: a phone held upright (390x844) is asked to turn; turned, the picture is %gx%g in %dx%d pixels"
              % tuple(box[2:6]))
    finally:
        page.driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})


def downloads(page):
    """Bytes downloaded by the page so far (the page itself included): those the first
    menu needs, the rest of the data, and the music."""
    entries = page.driver.execute_script("""
        return performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
          .map(function (e) { return [e.name, e.transferSize || e.encodedBodySize || 0]; });""")
    parts = {"first menu": 0, "rest": 0, "music": 0}
    for name, size in entries:
        part = ("music" if "/soundtrack/" in name else
                "rest" if "vellmoor-rest" in name or "story-rest.vellmoor" in name else "first menu")
        parts[part] += size
    return parts


# Holds the download of the data the first menu does not need (the developer's page's
# second package, a published page's story-rest.vellmoor) until the test lets it go
# (window.releaseRest()), as a slow line would.
HOLD_REST = """
    (function () {
      var held = [], open = XMLHttpRequest.prototype.open, send = XMLHttpRequest.prototype.send;
      var fetchNow = window.fetch;
      window.fetch = function (url) {
        var self = this, args = arguments;
        if (!/story-rest\\.vellmoor/.test(String(url)) || window.restReleased) return fetchNow.apply(self, args);
        return new Promise(function (resolve) { held.push(function () { resolve(fetchNow.apply(self, args)); }); });
      };
      XMLHttpRequest.prototype.open = function (method, url) {
        this.restOfData = /vellmoor-rest\\.data/.test(url);
        return open.apply(this, arguments);
      };
      XMLHttpRequest.prototype.send = function () {
        var request = this, args = arguments;
        if (!request.restOfData || window.restReleased) return send.apply(request, args);
        held.push(function () { send.apply(request, args); });
      };
      window.releaseRest = function () { window.restReleased = true; held.splice(0).forEach(function (go) { go(); }); };
    })();"""


def check_first_menu_alone(url, data, saves=None, music="/game/share/vellmoor"):
    """The first menu plays from the first package (or part of the story file) alone:
    painted while the rest is held back, with its music fetched (into `music`); a
    click on New Game waits for the rest and then goes on."""
    page = bt.Page(url, data, before_page=HOLD_REST, saves=saves or bt.SAVES)
    try:
        page.start()
        page.wait_for_art("MainMenu.jpg", "the main menu without the rest of the data")
        bt.check_audio(page, music)
        progress = page.driver.find_element(By.ID, "progress").text
        bt.check("rest" in progress, "the page does not say it loads the rest (%r)" % progress)
        page.click_button("MainMenu", "NewGame")
        time.sleep(1.5)
        bt.check(page.shows("MainMenu.jpg"), "New Game went on without the rest of the data")
        page.driver.execute_script("window.releaseRest()")
        bt.wait_for("New Game once the rest has come", lambda: not page.shows("MainMenu.jpg"), timeout=20,
                    interval=0.25)
        bt.wait_for("the page's loading notice to go", lambda: not page.driver.find_element(By.ID, "progress").text,
                    timeout=5)
        got = downloads(page)
        print("ok: the first menu is painted from %.2f MB while the rest (%.2f MB) is held; New Game waits for it"
              % (got["first menu"] / 1e6, got["rest"] / 1e6))
        return got
    finally:
        page.close()
