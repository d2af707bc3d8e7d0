#!/usr/bin/python3
"""Plays the browser build in Debian's headless Chromium, as a player would:

  the page loads and asks for a click; the main menu is painted in the data's own
  art; the click has started the audio and the menu's music is fetched; the "Full
  screen" button and F11 switch the page to full screen and back; New Game by a
  finger's tap, the opening dialogues answered by clicks and by the key "1", the
  town; a save
  in slot 1, the page reloaded, slot 1 loaded: the same day and coins; the window made
  5:4: the picture stays 16:9 and a click still hits its button. Then the browser's
  storage made to fail: a save is reported as failed, "Go on" plays on, "Quit" goes
  back to the main menu, and Exit there ends the game with a page that says so.
  The browser's console must show no error all the while. Along the way
  (page_checks.py): the page's buttons lie beside the picture, at 16:9 and 5:4; the
  idle main menu and the idle town each cost under a bound of a core over 30 s (the
  figures are printed); at a pixel ratio of 2 the canvas has twice the pixels of its
  box and clicks hit, and a phone held upright is asked to turn it. Then
  (save_checks.py) a second tab says the first one keeps the saves, its save fails
  and writes nothing, it reads the first tab's new save, and takes over when the
  first tab closes; a slot exported from the Saves panel and imported into a fresh
  profile loads the same game. Last, in a frame without allow="fullscreen" the Full
  screen button is hidden; the first menu is painted, within 1.5 MB, while the rest
  of the data is held back, and New Game waits for it; and a browser without
  WebAssembly is told so in plain words.

    browser_test.py WEB_FOLDER DATA_FOLDER [STORY_WEB_FOLDER STORY_DATA_FOLDER]
    browser_test.py --story-file SITE_FOLDER DATA_FOLDER TITLE STORY_ID
    browser_test.py --library WEB_FOLDER DATA_FOLDER STORY_FILE STORY_DATA_FOLDER STORY_ID

WEB_FOLDER is tools/build-web.sh's dist/web, DATA_FOLDER the data it was built from.
With a second pair, built with --data from a story whose first dialogue is broken:
its own main menu shows, New Game reports the broken file, and "Quit" there ends
the game with the page's notice. With --story-file, SITE_FOLDER is a web zip of
vellmoor-publish's, unpacked, made from DATA_FOLDER (run_story_file). With --library,
STORY_FILE (made from STORY_DATA_FOLDER) is dropped on dist/web's page and added to
the player's library (library_checks.py). The page is
served on 127.0.0.1 only; the browser starts with an empty profile."""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
# The checks in page_checks.py and save_checks.py use this module as browser_test, run
# as a program or imported.
sys.modules.setdefault("browser_test", sys.modules[__name__])
import library_checks  # noqa: E402
import page_checks  # noqa: E402
import save_checks  # noqa: E402
SAVES = "/home/web_user/.local/share/vellmoor/saves"
SAMPLE = (64, 36)      # the canvas is compared with the art at this size
# Mean difference per colour channel (0..255) still the same art. The drawn buttons
# and slot plates over a menu's background bring the save menu to about 27 against
# its own picture and the load menu with a saved slot to about 31; the pause menu's
# background is 33 from the save menu's, the main menu's 46. A thin margin: the
# menus drawn over nearly the same wood are told apart poorly by this measure.
SAME_PICTURE = 32
# The load menu, with a plate for each of its five slots, measures up to about 36
# from its picture (and a little more from the save menu's, drawn over the same wood).
PLATED_MENU = 42
# The town's lower two thirds against Town.png where it is opaque: the houses, smoke
# and guards drawn over it and the time of day keep it near 26 in the shipped story,
# where the dialogues and the places measure 50 and more.
TOWN = 40
# What the page may download before the shipped story's first menu: 1.5 s on a line
# of 1 MB/s. The rest of the data follows while the player looks at the menu.
FIRST_MENU_BYTES = 1_500_000


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_for(what, condition, timeout=60, interval=0.1):
    """condition() until it is true; its last value, or Failure after `timeout` s."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("waited %d s for %s" % (timeout, what))
        time.sleep(interval)


def menu_buttons(data, menu):
    """target -> (left, top, right, bottom) fractions, from the menu's six-line records."""
    with open(os.path.join(data, "txts", menu + ".txt"), encoding="latin-1") as f:
        lines = f.read().splitlines()
    buttons = {}
    for i in range(0, len(lines) - 4, 6):
        try:
            buttons[lines[i + 4]] = tuple(float(v) for v in lines[i:i + 4])
        except ValueError:
            break
    return buttons


def art(data, name, box=None):
    """The data's picture at the sample size (RGB bytes), cut to `box` first."""
    with Image.open(os.path.join(data, "images", name)) as im:
        im = im.convert("RGBA")
        if box:
            im = im.crop(box)
        return im.resize(SAMPLE).tobytes()


def difference(a, b, mask=None):
    """Mean absolute difference per colour channel of two RGBA samples, over the
    pixels where `mask` (an RGBA sample) is opaque."""
    total = count = 0
    for p in range(0, len(a), 4):
        if mask is not None and mask[p + 3] < 250:
            continue
        total += abs(a[p] - b[p]) + abs(a[p + 1] - b[p + 1]) + abs(a[p + 2] - b[p + 2])
        count += 3
    return total / max(count, 1)


class Page:
    def __init__(self, url, data, before_page=None, saves=SAVES):
        self.url = url
        self.data = data
        self.saves = saves  # where the page keeps this story's saves
        self.profile = tempfile.mkdtemp(prefix="vellmoor-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless", "--no-sandbox", "--disable-gpu",
                     "--autoplay-policy=no-user-gesture-required",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--no-first-run", "--disable-quic",
                     "--window-size=1280,720", "--user-data-dir=" + self.profile):
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        # The page asks before it is left with unsaved play; the test's own reloads
        # and new pages say yes.
        options.set_capability("unhandledPromptBehavior", "accept")
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.console = []
        if before_page:  # a script run in every page before the page's own
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": before_page})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def read_console(self):
        self.console += self.driver.get_log("browser")
        return self.console

    def start(self):
        """Opens the page, waits for its "Click to play" and clicks it; the seconds
        to the button and from the click to the first painted frame."""
        began = time.monotonic()
        self.driver.get(self.url)
        play = wait_for("the page's Click to play", lambda: self.visible_play(), timeout=180)
        ready = time.monotonic()
        self.driver.execute_script(
            "window.framesPainted = 0;"
            "document.getElementById('play').addEventListener('click', function () {"
            "  window.playClickedAt = performance.now(); }, true);"
            "var put = CanvasRenderingContext2D.prototype.putImageData;"
            "CanvasRenderingContext2D.prototype.putImageData = function () {"
            "  if (!window.framesPainted++) window.firstFrameAt = performance.now();"
            "  return put.apply(this, arguments); };")
        play.click()
        wait_for("the first frame", lambda: self.driver.execute_script("return window.framesPainted > 0"))
        return ready - began, time.monotonic() - ready

    def visible_play(self):
        buttons = self.driver.find_elements(By.ID, "play")
        return buttons[0] if buttons and buttons[0].is_displayed() else None

    def sample(self):
        return bytes(self.driver.execute_script("""
            var c = document.getElementById('canvas'), o = document.createElement('canvas');
            o.width = arguments[0]; o.height = arguments[1];
            var g = o.getContext('2d');
            g.drawImage(c, 0, 0, o.width, o.height);
            return Array.from(g.getImageData(0, 0, o.width, o.height).data);""", *SAMPLE))

    def canvas_box(self):
        return self.driver.execute_script("""
            var c = document.getElementById('canvas'), r = c.getBoundingClientRect();
            return [r.left, r.top, r.width, r.height, c.width, c.height];""")

    def shows(self, name, box=None, mask=None):
        return difference(self.sample(), art(self.data, name, box), mask) < SAME_PICTURE

    def wait_for_load_menu(self, what):
        """The load menu: its slots' plates keep it further from its picture than the
        other menus are from theirs, and its wood is the save menu's; it is known by
        being near its picture and far nearer to it than to the main and pause menus'."""
        def shown():
            sample = self.sample()
            near = difference(sample, art(self.data, "LoadMenu.jpg"))
            return near < PLATED_MENU and all(near + 8 < difference(sample, art(self.data, other))
                                              for other in ("MainMenu.jpg", "GameMenu.jpg"))
        wait_for(what + " (LoadMenu.jpg)", shown, timeout=30, interval=0.25)

    def wait_for_art(self, name, what):
        try:
            wait_for(what + " (" + name + ")", lambda: self.shows(name), timeout=30, interval=0.25)
        except Failure as failure:
            shot = os.path.join(tempfile.gettempdir(), "vellmoor-web-failure.png")
            self.driver.save_screenshot(shot)
            raise Failure("%s; the canvas is %.1f from it (%s)" %
                          (failure, difference(self.sample(), art(self.data, name)), shot))

    def click_at(self, fx, fy):
        """A real mouse click at the fractions of the picture (not of the page)."""
        left, top, width, height = self.canvas_box()[:4]
        x, y = left + fx * width, top + fy * height
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def touch_at(self, fx, fy):
        """A finger's tap at the fractions of the picture."""
        left, top, width, height = self.canvas_box()[:4]
        point = {"x": left + fx * width, "y": top + fy * height}
        # A desktop Chromium delivers touch events once the page is told it has a touch screen.
        self.driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [point]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def click_element(self, element_id):
        """A real mouse click (a user gesture) in the middle of a page element."""
        x, y = self.driver.execute_script(
            "var r = document.getElementById(arguments[0]).getBoundingClientRect();"
            "return [r.left + r.width / 2, r.top + r.height / 2];", element_id)
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def key(self, key, code, key_code):
        """A real key press and release (a user gesture), as Chromium gets it."""
        for kind in ("rawKeyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": code, "windowsVirtualKeyCode": key_code})

    def console_says(self, text):
        return any(text in e.get("message", "") for e in self.read_console())

    def click_button(self, menu, target):
        l, t, r, b = menu_buttons(self.data, menu)[target]
        self.click_at((l + r) / 2, (t + b) / 2)

    def tap_button(self, menu, target):
        l, t, r, b = menu_buttons(self.data, menu)[target]
        self.touch_at((l + r) / 2, (t + b) / 2)

    def press(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def pixels(self):
        """Every pixel of the canvas, as the page would save it."""
        return self.driver.execute_script("return document.getElementById('canvas').toDataURL()")

    def changes(self, act, timeout=3):
        """Does `act`; whether any pixel changed within `timeout` seconds. A dialogue's
        next line often differs from the last only in its words, which the small
        sample that tells pictures apart does not see."""
        before = self.pixels()
        act()
        try:
            wait_for("a new picture", lambda: self.pixels() != before, timeout=timeout, interval=0.1)
            time.sleep(0.3)  # the rest of the frame
            return True
        except Failure:
            return False

    def slot(self, n):
        """(day, coins) of save slot n, read from the page's own files."""
        text = self.driver.execute_script(
            "try { return Module.FS.readFile(arguments[0], {encoding: 'utf8'}); }"
            "catch (e) { return null; }", "%s/SaveSlot%d.txt" % (self.saves, n))
        check(text is not None, "save slot %d is not in the page's files" % n)
        lines = text.split("\r\n")
        after = lines[lines.index("%%") + 1:]
        return int(after[1]), int(after[5])  # the day; attribute 0, the coins

    def in_town(self):
        # The town picture fills the lower two thirds; compared where it is opaque.
        with Image.open(os.path.join(self.data, "images", "Town.png")) as im:
            town = im.convert("RGBA").resize((SAMPLE[0], SAMPLE[1] * 2 // 3)).tobytes()
        lower = self.sample()[SAMPLE[0] * (SAMPLE[1] // 3) * 4:]
        return difference(lower[:len(town)], town, mask=town) < TOWN


def play_the_opening(page):
    """Plays the opening dialogues to the town. Space goes on past a line nobody
    answers (over answers it only shows how to choose, once); where answers wait the
    first is chosen by a click on it and by the key "1" in turn, and each must have
    moved a dialogue on at least once."""
    moved = {"click": 0, "key": 0}
    first_answer = (0.2, (4 + 0.35) / 13)  # where the runner puts answer 1
    answers = 0
    for _ in range(150):
        if page.in_town():
            break
        if page.changes(lambda: page.press(" "), timeout=1.5):
            continue
        way = ("click", "key")[answers % 2]
        if way == "click":
            moved["click"] += page.changes(lambda: page.click_at(*first_answer))
        else:
            moved["key"] += page.changes(lambda: page.press("1"))
        answers += 1
    check(page.in_town(), "the opening dialogues did not lead to the town")
    check(moved["click"] > 0, "no click on an answer moved a dialogue on")
    check(moved["key"] > 0, "the key 1 never answered")
    return moved


def open_pause_menu(page):
    """Escape in the town opens the pause menu. The town's events come at any minute,
    so a scene may start just before the key: its "Exit?" question is answered No, and
    the scene is played out (Space past its lines, "1" at its answers) first. Whether
    a scene was played (its answers may have changed the town)."""
    played = False
    for _ in range(60):
        if page.in_town():
            page.press(Keys.ESCAPE)
            try:
                wait_for("the pause menu", lambda: page.shows("GameMenu.jpg"), timeout=4, interval=0.25)
                return played
            except Failure:
                pass
        played = True
        page.press("n")  # No, should the key have found a scene and asked to exit
        if not page.changes(lambda: page.press(" "), timeout=1.5):
            page.press("1")
    page.wait_for_art("GameMenu.jpg", "the pause menu after Escape in the town")
    return played


def back_to_town(page):
    """From the save menu back to the town: Escape closes the save menu, then the pause
    menu. A key that closed a screen is spent on the next one's first moment, and on a
    busy machine that moment may outlast a fixed pause, so Escape is pressed again while
    a menu still shows (known, plates and all, by being far nearer to the save or pause
    menu's picture than to a dialogue's). The town's clock runs on meanwhile: a scene that has come is
    played out as open_pause_menu does."""
    for _ in range(40):
        if page.in_town():
            return
        sample = page.sample()
        menu = min(difference(sample, art(page.data, name)) for name in ("SaveMenu.jpg", "GameMenu.jpg"))
        if menu < PLATED_MENU and menu + 8 < difference(sample, art(page.data, "Dialogue.jpg")):
            page.press(Keys.ESCAPE)
            time.sleep(0.75)
            continue
        page.press("n")  # No, should a key have found a scene and asked to exit
        if not page.changes(lambda: page.press(" "), timeout=1.5):
            page.press("1")
    wait_for("the town", page.in_town, timeout=10, interval=0.25)


def save_in(page, slot):
    """Saves the game in the town in `slot`: the slot's (day, coins), and whether a
    scene came first."""
    played = open_pause_menu(page)
    page.click_button("GameMenu", "SaveMenu")
    page.wait_for_art("SaveMenu.jpg", "the save menu")
    page.click_button("SaveMenu", "Save%d" % slot)
    saved = wait_for("slot %d saved" % slot, lambda: page.slot(slot) if page.driver.execute_script(
        "try { Module.FS.stat(arguments[0]); return true; } catch (e) { return false; }",
        "%s/SaveSlot%d.txt" % (page.saves, slot)) else None, timeout=10)
    return saved, played


def check_audio(page, folder="/game/share/vellmoor"):
    """The click on "Click to play" let the audio start; the menu's music is fetched
    into the page's files (under `folder`) when it first plays."""
    state = wait_for("a running audio context", lambda: page.driver.execute_script(
        "var a = Module.SDL2 && Module.SDL2.audioContext;"
        "return a && a.state === 'running' ? a.state + ' at ' + a.sampleRate + ' Hz' : null;"), timeout=10)
    track = wait_for("a piece of music fetched", lambda: page.driver.execute_script(
        "var e = performance.getEntriesByType('resource').filter(function (r) {"
        "  return r.name.indexOf('/soundtrack/') >= 0; });"
        "if (!e.length) return null;"
        "var path = arguments[0] + '/soundtrack/' + decodeURIComponent(e[0].name.split('/soundtrack/')[1]);"
        "try { return [path, Module.FS.stat(path).size]; } catch (x) { return null; }", folder), timeout=20)
    check(track[1] > 0, "the fetched music file %s is empty" % track[0])
    print("ok: the audio context is %s; %s fetched on first play (%d bytes)" % (state, track[0], track[1]))


def check_full_screen(page, ways):
    """The "Full screen" button or F11 (each a real user gesture) put the page in full
    screen and take it out again; the browser refuses neither."""
    page.driver.execute_script("""
        window.fullScreenRefusals = [];
        var ask = Element.prototype.requestFullscreen;
        Element.prototype.requestFullscreen = function () {
          return ask.apply(this, arguments).catch(function (e) {
            window.fullScreenRefusals.push(String(e)); throw e; });
        };""")
    full = "return !!document.fullscreenElement"
    acts = {"the Full screen button": lambda: page.click_element("fullscreen"),
            "F11": lambda: page.key("F11", "F11", 122)}
    for name in ways:
        act = acts[name]
        act()
        wait_for("full screen after " + name, lambda: page.driver.execute_script(full), timeout=5)
        time.sleep(0.5)  # the page lays its controls out for the new size before the next click
        act()
        wait_for("a window again after " + name, lambda: not page.driver.execute_script(full), timeout=5)
    refusals = page.driver.execute_script("return window.fullScreenRefusals")
    check(not refusals, "full screen was refused: %s" % refusals)
    print("ok: %s switch(es) to full screen and back" % " and ".join(ways))


def storage_fails(page, fails):
    """Makes every IndexedDB transaction of the page fail (as a full or blocked
    storage does), or work again."""
    page.driver.execute_script("""
        if (!window.realTransaction) window.realTransaction = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = arguments[0]
          ? function () { throw new DOMException('the storage is full', 'QuotaExceededError'); }
          : window.realTransaction;""", fails)


def error_box(page, text):
    """Waits for the game's error box whose message holds `text` (the game writes each
    error it shows to the console too)."""
    wait_for("an error box saying " + repr(text), lambda: page.console_says(text), timeout=15)
    time.sleep(0.5)  # the box is painted


def quit_error_box(page):
    page.press(Keys.ARROW_RIGHT)  # from "Go on" to "Quit"
    page.press(Keys.ENTER)


def check_ended_page(page):
    message = wait_for("the page's notice that the game has ended", lambda: page.driver.execute_script(
        "var c = document.getElementById('cover'), m = document.getElementById('message');"
        "return c && c.isConnected && !c.hidden && /has ended/.test(m.textContent) ? m.textContent : null;"),
        timeout=15)
    again = page.visible_play()
    check(again is not None and again.text == "Play again", "the ended page offers no new start")
    return message


def check_failed_save(page, data):
    """A save the browser cannot keep is reported, and the page holds what the browser
    keeps (slot 3 stays empty); Go on plays on; Quit at such an
    error goes back to the main menu; Exit at the main menu ends the game."""
    storage_fails(page, True)
    open_pause_menu(page)
    page.click_button("GameMenu", "SaveMenu")
    page.wait_for_art("SaveMenu.jpg", "the save menu")
    page.click_button("SaveMenu", "Save3")
    error_box(page, "the browser cannot keep it")
    said = [e["message"] for e in page.read_console() if "the browser cannot keep it" in e["message"]]
    check(any("Not saved" in m and "SaveSlot3" in m for m in said),
          "the failed save is not reported as a failed save of slot 3: %s" % said)
    check(not page.driver.execute_script(
        "try { Module.FS.stat(arguments[0]); return true; } catch (e) { return false; }",
        SAVES + "/SaveSlot3.txt"), "the page kept slot 3, which the browser did not: a reload would lose it")
    page.press(Keys.ENTER)  # "Go on"
    time.sleep(0.5)
    check(not page.shows("MainMenu.jpg"), "Go on at the failed save left the game")
    print("ok: a save the browser cannot keep is reported: %s" % said[0].split("Vellmoor: ")[-1][:160])

    # Quit at the same error: the main menu, no dead page.
    before = len([e for e in page.read_console() if "the browser cannot keep it" in e["message"]])
    if not page.shows("SaveMenu.jpg"):
        page.wait_for_art("GameMenu.jpg", "the pause menu")
        page.click_button("GameMenu", "SaveMenu")
        page.wait_for_art("SaveMenu.jpg", "the save menu")
    page.click_button("SaveMenu", "Save3")  # still empty: no question before saving
    wait_for("a second error box", lambda: len([e for e in page.read_console()
                                                if "the browser cannot keep it" in e["message"]]) > before,
             timeout=15)
    time.sleep(0.5)
    quit_error_box(page)
    page.wait_for_art("MainMenu.jpg", "the main menu after Quit at an error")
    print("ok: Quit at an error in play goes back to the main menu")
    storage_fails(page, False)

    time.sleep(1)
    page.press(Keys.ESCAPE)  # "Exit?" at the main menu
    time.sleep(1)
    page.driver.save_screenshot(os.path.join(tempfile.gettempdir(), "vellmoor-web-exit.png"))
    page.press("y")
    print("ok: Exit at the main menu ends the game; the page says: %s" % check_ended_page(page))


def check_no_webassembly(url, data):
    page = Page(url, data, before_page="delete window.WebAssembly;")
    try:
        page.driver.get(url)
        message = wait_for("the page's words for a browser without WebAssembly", lambda: page.driver.execute_script(
            "var m = document.getElementById('message').textContent;"
            "return /cannot run WebAssembly/.test(m) ? m : null;"), timeout=20)
        check(page.visible_play() is None, "a browser without WebAssembly is offered to play")
        print("ok: without WebAssembly the page says: %s" % message)
    finally:
        page.close()


def run(url, data):
    page = Page(url, data)
    try:
        to_button, to_frame = page.start()
        print("page ready to play after %.2f s; first frame %.2f s after the click" % (to_button, to_frame))
        page.wait_for_art("MainMenu.jpg", "the main menu in the shipped art")
        print("ok: the main menu is painted in the data's art")
        page_checks.check_controls_beside(page, "at 1280x720")
        check_audio(page)
        page_checks.check_idle(page, "main menu")
        check_full_screen(page, ["the Full screen button", "F11"])
        page.wait_for_art("MainMenu.jpg", "the main menu after full screen")

        page.tap_button("MainMenu", "NewGame")  # a finger, as on a tablet
        wait_for("New Game started by a tap", lambda: not page.shows("MainMenu.jpg"), timeout=10, interval=0.25)
        moved = play_the_opening(page)
        print("ok: New Game by a tap, the opening answered %d times by click and %d by key 1, the town" %
              (moved["click"], moved["key"]))
        page_checks.check_idle(page, "town")

        saved, _ = save_in(page, 1)
        time.sleep(1)  # the copy to IndexedDB has finished when the save returned
        page.start()
        page.wait_for_art("MainMenu.jpg", "the main menu after the reload")
        check(page.slot(1) == saved, "slot 1 did not survive the reload")
        page_checks.check_device_pixels(page)

        page.driver.set_window_size(1000, 800)
        left, top, width, height, pixels_w, pixels_h = wait_for(
            "the canvas to follow the resize",
            lambda: (lambda b: b if abs(b[2] - 1000) < 40 or abs(b[3] - 800) < 40 else None)(page.canvas_box()))
        check(abs(width / height - 16 / 9) < 0.02, "the picture is %gx%g, not 16:9" % (width, height))
        check(abs(pixels_w / pixels_h - 16 / 9) < 0.02,
              "the canvas draws %dx%d pixels, not 16:9" % (pixels_w, pixels_h))
        print("ok: at 5:4 the picture is %dx%d (16:9)" % (width, height))
        page_checks.check_controls_beside(page, "at 5:4")
        page.wait_for_art("MainMenu.jpg", "the main menu repainted at the new size")
        page.click_button("MainMenu", "LoadMenu")
        page.wait_for_load_menu("the load menu, clicked at 5:4")
        page.click_button("LoadMenu", "Load1")
        wait_for("the town of slot 1", page.in_town, timeout=15, interval=0.25)
        again, scene = save_in(page, 2)
        # A scene between the load and this save may have spent or won coins.
        check(again == saved if not scene else again[0] == saved[0],
              "slot 1 loaded day %d with %d coins, not the day %d with %d coins saved" % (again + saved))
        print("ok: saved, reloaded and loaded: day %d, %d coins%s" %
              (saved + (" (a scene came before the second save)" if scene else "",)))

        back_to_town(page)
        check_failed_save(page, data)

        errors = [e for e in page.read_console() if e.get("level") == "SEVERE"]
        check(not errors, "the console shows errors:\n  " + "\n  ".join(e["message"] for e in errors))
        print("ok: no errors in the console")

        save_checks.check_two_tabs(page, data)
        save_checks.check_export_import(page, url, data)
    finally:
        page.close()
    page_checks.check_frames(url, data)
    first = page_checks.check_first_menu_alone(url, data)
    check(first["first menu"] <= FIRST_MENU_BYTES, "the first menu needs %.2f MB, more than %.1f MB" %
          (first["first menu"] / 1e6, FIRST_MENU_BYTES / 1e6))
    check_no_webassembly(url, data)


def run_broken_story(url, data):
    """A page built with --data from a story whose first dialogue is broken: its own
    main menu shows; New Game reports the broken file; Quit there ends the game."""
    page = Page(url, data)
    try:
        page.start()
        page.wait_for_art("MainMenu.jpg", "the story's own main menu")
        print("ok: the page built with --data shows that story's main menu")
        page.click_button("MainMenu", "NewGame")
        error_box(page, "Vellmoor: ")
        said = [e["message"] for e in page.read_console() if "Vellmoor: " in e["message"]]
        print("ok: New Game reports the broken file: %s" % said[-1].split("Vellmoor: ")[-1][:160])
        quit_error_box(page)
        print("ok: Quit at the error ends the game; the page says: %s" % check_ended_page(page))
    finally:
        page.close()


def run_story_file(url, data, title, story_id, site):
    """A web zip of vellmoor-publish's (the runtime's page beside the story file it
    plays): the page and the window are titled with the story, its main menu shows,
    New Game leads through the opening to the town, and a save lands in the story's
    own folder (by its id), where it survives a reload of the page. A page with the
    story in parts paints its first menu while the rest is held back, and New Game
    waits for it. The story's own art is the reference: any story with the game's
    menus plays here."""
    saves = "/home/web_user/.local/share/vellmoor/stories/" + story_id
    page = Page(url, data, saves=saves)
    try:
        page.driver.get(url)
        check(page.driver.title == title, "the page is titled %r before the game starts, not %r" %
              (page.driver.title, title))
        page.start()
        page.wait_for_art("MainMenu.jpg", "the story file's main menu")
        check(page.driver.title == title, "the game titled the page %r, not %r" % (page.driver.title, title))
        print("ok: the published page plays its story file, titled %r" % title)
        got = page_checks.downloads(page)
        print("published page: %.3f MB downloaded before the first menu" % (got["first menu"] / 1e6))
        page.click_button("MainMenu", "NewGame")
        wait_for("New Game started", lambda: not page.shows("MainMenu.jpg"), timeout=10, interval=0.25)
        play_the_opening(page)
        saved, _ = save_in(page, 1)
        time.sleep(1)
        page.start()
        page.wait_for_art("MainMenu.jpg", "the main menu after the reload")
        check(page.slot(1) == saved, "slot 1 of the story file did not survive the reload")
        print("ok: saved in %s, and still there after a reload: day %d, %d coins" % ((page.saves,) + saved))
        errors = [e for e in page.read_console() if e.get("level") == "SEVERE"]
        check(not errors, "the console shows errors:\n  " + "\n  ".join(e["message"] for e in errors))
    finally:
        page.close()
    if os.path.exists(os.path.join(site, "story-rest.vellmoor")):
        page_checks.check_first_menu_alone(url, data, saves=saves, music="/story/fetched")


def serve(web):
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), web],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def run_served(folder, checks, *args):
    """Serves `folder` and runs checks(url, *args) on it; exits 1 when they fail."""
    server, url = serve(folder)
    try:
        checks(url, *args)
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
    finally:
        server.terminate()
        server.wait()


def main():
    if len(sys.argv) >= 2 and sys.argv[1] == "--story-file":
        if len(sys.argv) != 6:
            sys.exit(__doc__)
        run_served(sys.argv[2], run_story_file, *sys.argv[3:6], sys.argv[2])
        return
    if len(sys.argv) >= 2 and sys.argv[1] == "--library":
        if len(sys.argv) != 7:
            sys.exit(__doc__)
        run_served(sys.argv[2], library_checks.check_library, *sys.argv[3:7])
        return
    if len(sys.argv) not in (3, 5):
        sys.exit(__doc__)
    servers = []
    try:
        server, url = serve(sys.argv[1])
        servers.append(server)
        run(url, sys.argv[2])
        if len(sys.argv) == 5:
            server, url = serve(sys.argv[3])
            servers.append(server)
            run_broken_story(url, sys.argv[4])
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
    finally:
        for server in servers:
            server.terminate()
            server.wait()


if __name__ == "__main__":
    main()
