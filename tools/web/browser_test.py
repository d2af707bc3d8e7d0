#!/usr/bin/python3
"""Plays the browser build in Debian's headless Chromium, as a player would:

  the page loads and asks for a click; the main menu is painted in the data's own
  art; New Game, the opening dialogues answered by clicks and by the key "1", the
  town; a save in slot 1, the page reloaded, slot 1 loaded: the same day and coins;
  the window made 5:4: the picture stays 16:9 and a click still hits its button.
  The browser's console must show no error all the while.

    browser_test.py WEB_FOLDER DATA_FOLDER

WEB_FOLDER is tools/build-web.sh's dist/web, DATA_FOLDER the data it was built from.
The page is served on 127.0.0.1 only; the browser starts with an empty profile."""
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
SAVES = "/home/web_user/.local/share/vellmoor/saves"
SAMPLE = (64, 36)      # the canvas is compared with the art at this size
SAME_PICTURE = 24      # mean difference per colour channel (0..255) still the same art
CHANGED = 3            # a mean difference above this is a new picture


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
    def __init__(self, url, data):
        self.url = url
        self.data = data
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
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.console = []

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
            "var put = CanvasRenderingContext2D.prototype.putImageData;"
            "CanvasRenderingContext2D.prototype.putImageData = function () {"
            "  window.framesPainted++; return put.apply(this, arguments); };")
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

    def wait_for_art(self, name, what):
        wait_for(what + " (" + name + ")", lambda: self.shows(name), timeout=30, interval=0.25)

    def click_at(self, fx, fy):
        """A real mouse click at the fractions of the picture (not of the page)."""
        left, top, width, height = self.canvas_box()[:4]
        x, y = left + fx * width, top + fy * height
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def click_button(self, menu, target):
        l, t, r, b = menu_buttons(self.data, menu)[target]
        self.click_at((l + r) / 2, (t + b) / 2)

    def press(self, key):
        ActionChains(self.driver).send_keys(key).perform()

    def changes(self, act, timeout=3):
        """Does `act`; whether the picture changed within `timeout` seconds."""
        before = self.sample()
        act()
        try:
            wait_for("a new picture", lambda: difference(self.sample(), before) > CHANGED,
                     timeout=timeout, interval=0.1)
            time.sleep(0.3)  # the rest of the frame
            return True
        except Failure:
            return False

    def slot(self, n):
        """(day, coins) of save slot n, read from the page's own files."""
        text = self.driver.execute_script(
            "try { return Module.FS.readFile(arguments[0], {encoding: 'utf8'}); }"
            "catch (e) { return null; }", "%s/SaveSlot%d.txt" % (SAVES, n))
        check(text is not None, "save slot %d is not in the page's files" % n)
        lines = text.split("\r\n")
        after = lines[lines.index("%%") + 1:]
        return int(after[1]), int(after[5])  # the day; attribute 0, the coins

    def in_town(self):
        # The town picture fills the lower two thirds; compared where it is opaque.
        with Image.open(os.path.join(self.data, "images", "Town.png")) as im:
            town = im.convert("RGBA").resize((SAMPLE[0], SAMPLE[1] * 2 // 3)).tobytes()
        lower = self.sample()[SAMPLE[0] * (SAMPLE[1] // 3) * 4:]
        return difference(lower[:len(town)], town, mask=town) < SAME_PICTURE


def play_the_opening(page):
    """Answers the opening dialogues, by a click on the first answer and by "1" in
    turn, until the town shows; both must have moved a dialogue on."""
    moved = {"click": 0, "key": 0}
    first_answer = (0.2, (4 + 0.35) / 13)  # where the runner puts answer 1
    for turn in range(60):
        if page.in_town():
            break
        if turn % 2 == 0:
            moved["click"] += page.changes(lambda: page.click_at(*first_answer))
        else:
            moved["key"] += page.changes(lambda: page.press("1"))  # nothing on a block without answers
    check(page.in_town(), "the opening dialogues did not lead to the town")
    check(moved["click"] > 0, "no click on an answer moved a dialogue on")
    check(moved["key"] > 0, "the key 1 never answered")


def save_in(page, slot):
    page.press(Keys.ESCAPE)
    page.wait_for_art("GameMenu.jpg", "the pause menu after Escape in the town")
    page.click_button("GameMenu", "SaveMenu")
    page.wait_for_art("SaveMenu.jpg", "the save menu")
    page.click_button("SaveMenu", "Save%d" % slot)
    return wait_for("slot %d saved" % slot, lambda: page.slot(slot) if page.driver.execute_script(
        "try { Module.FS.stat(arguments[0]); return true; } catch (e) { return false; }",
        "%s/SaveSlot%d.txt" % (SAVES, slot)) else None, timeout=10)


def run(url, data):
    page = Page(url, data)
    try:
        to_button, to_frame = page.start()
        print("page ready to play after %.2f s; first frame %.2f s after the click" % (to_button, to_frame))
        page.wait_for_art("MainMenu.jpg", "the main menu in the shipped art")
        print("ok: the main menu is painted in the data's art")

        page.click_button("MainMenu", "NewGame")
        play_the_opening(page)
        print("ok: New Game, the opening answered by click and by key 1, the town")

        saved = save_in(page, 1)
        time.sleep(1)  # the copy to IndexedDB has finished when the save returned
        page.start()
        page.wait_for_art("MainMenu.jpg", "the main menu after the reload")
        check(page.slot(1) == saved, "slot 1 did not survive the reload")

        page.driver.set_window_size(1000, 800)
        left, top, width, height, pixels_w, pixels_h = wait_for(
            "the canvas to follow the resize",
            lambda: (lambda b: b if abs(b[2] - 1000) < 40 or abs(b[3] - 800) < 40 else None)(page.canvas_box()))
        check(abs(width / height - 16 / 9) < 0.02, "the picture is %gx%g, not 16:9" % (width, height))
        check(abs(pixels_w / pixels_h - 16 / 9) < 0.02,
              "the canvas draws %dx%d pixels, not 16:9" % (pixels_w, pixels_h))
        print("ok: at 5:4 the picture is %dx%d (16:9)" % (width, height))
        page.wait_for_art("MainMenu.jpg", "the main menu repainted at the new size")
        page.click_button("MainMenu", "LoadMenu")
        page.wait_for_art("LoadMenu.jpg", "the load menu, clicked at 5:4")
        page.click_button("LoadMenu", "Load1")
        wait_for("the town of slot 1", page.in_town, timeout=15, interval=0.25)
        check(save_in(page, 2) == saved, "slot 1 loaded another day or other coins than were saved")
        print("ok: saved, reloaded and loaded: day %d, %d coins" % saved)

        errors = [e for e in page.read_console() if e.get("level") == "SEVERE"]
        check(not errors, "the console shows errors:\n  " + "\n  ".join(e["message"] for e in errors))
        print("ok: no errors in the console")
    finally:
        page.close()


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    web, data = sys.argv[1], sys.argv[2]
    server = subprocess.Popen([sys.executable, os.path.join(HERE, "serve.py"), web],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        run(url, data)
    except Failure as failure:
        print("FAILED:", failure)
        sys.exit(1)
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
