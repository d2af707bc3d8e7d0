"""The browser test's checks of the saved games between tabs and browsers
(browser_test.py runs them): two tabs of the game on one address, where the second
saves nothing, says so and loses no save of the first, reads what the first writes
and takes over when it closes; and a slot exported to a file and imported into a
fresh browser profile, where it loads the same game."""
import os
import shutil
import tempfile
import time

from selenium.webdriver.common.by import By

import browser_test as bt

ELSEWHERE = "Vellmoor is open in another tab"


def stored(page, name):
    """The bytes of the saves folder's file `name` as the browser's IndexedDB keeps it
    (what a reload would find), or None."""
    data = page.driver.execute_async_script("""
        var name = arguments[0], done = arguments[arguments.length - 1];
        var open = indexedDB.open('/home/web_user');
        open.onerror = function () { done(null); };
        open.onsuccess = function () {
          var db = open.result, ask = db.transaction(['FILE_DATA'], 'readonly').objectStore('FILE_DATA').get(name);
          ask.onsuccess = function () {
            db.close();
            done(ask.result && ask.result.contents ? Array.from(ask.result.contents) : null);
          };
          ask.onerror = function () { db.close(); done(null); };
        };""", bt.SAVES + "/" + name)
    return bytes(data) if data is not None else None


def in_page(page, name):
    """The bytes of the file as the page itself holds it, or None."""
    data = page.driver.execute_script(
        "try { return Array.from(Module.FS.readFile(arguments[0])); } catch (e) { return null; }",
        bt.SAVES + "/" + name)
    return bytes(data) if data is not None else None


def load_slot(page, slot):
    page.wait_for_art("MainMenu.jpg", "the main menu")
    page.click_button("MainMenu", "LoadMenu")
    page.wait_for_load_menu("the load menu")
    page.click_button("LoadMenu", "Load%d" % slot)
    bt.wait_for("the town of slot %d" % slot, page.in_town, timeout=15, interval=0.25)


def save_menu(page):
    bt.open_pause_menu(page)
    page.click_button("GameMenu", "SaveMenu")
    page.wait_for_art("SaveMenu.jpg", "the save menu")


def check_two_tabs(page, data):
    """Tab A (the page, reloaded) and tab B of the same address, slot 1 saved and slot
    3 empty: B says the other tab keeps the games, and its save in slot 3 fails with
    that reason and writes nothing; A's save in slot 3 is kept and B's files show it;
    A closed, B says it saves now, and its save over slot 3 is kept beside slot 1."""
    first = page.driver.current_window_handle
    page.start()
    load_slot(page, 1)
    kept_slot1 = stored(page, "SaveSlot1.txt")
    bt.check(kept_slot1 is not None and stored(page, "SaveSlot3.txt") is None,
             "the two tabs' check needs slot 1 saved and slot 3 empty")

    page.driver.switch_to.new_window("tab")
    second = page.driver.current_window_handle
    page.driver.get(page.url)
    said = bt.wait_for("the second tab's notice", lambda: page.driver.execute_script(
        "var m = document.getElementById('message').textContent;"
        "return m.indexOf(arguments[0]) >= 0 ? m : null;", ELSEWHERE), timeout=60)
    print("ok: a second tab says: %s" % said)
    page.start()
    bt.check(ELSEWHERE in page.driver.find_element(By.ID, "notice").text, "the second tab's notice is gone in play")
    load_slot(page, 1)
    save_menu(page)
    page.click_button("SaveMenu", "Save3")
    bt.error_box(page, ELSEWHERE)
    page.press(bt.Keys.ENTER)  # "Go on"
    bt.check(stored(page, "SaveSlot3.txt") is None and in_page(page, "SaveSlot3.txt") is None,
             "the second tab's save in slot 3 was kept")
    bt.check(stored(page, "SaveSlot1.txt") == kept_slot1, "the second tab's failed save changed slot 1")
    print("ok: the second tab's save fails, saying %r, and writes nothing" % ELSEWHERE)

    page.driver.switch_to.window(first)  # in the town, or in a scene the clock started
    save_menu(page)
    page.click_button("SaveMenu", "Save3")
    written = bt.wait_for("the first tab's slot 3 kept", lambda: stored(page, "SaveSlot3.txt"), timeout=10)
    page.driver.switch_to.window(second)
    bt.wait_for("the second tab to read the first tab's slot 3",
                lambda: in_page(page, "SaveSlot3.txt") == written, timeout=10)
    print("ok: the first tab saves, and the second tab's files follow (its load menu is not stale)")

    page.driver.switch_to.window(first)
    page.driver.close()
    page.driver.switch_to.window(second)
    bt.wait_for("the second tab taking over", lambda: "saves the games now" in
                page.driver.find_element(By.ID, "notice").text, timeout=15)
    page.press(bt.Keys.ESCAPE)  # the save menu's "Back"
    time.sleep(0.5)
    page.press(bt.Keys.ESCAPE)
    bt.wait_for("the second tab's town", page.in_town, timeout=10, interval=0.25)
    save_menu(page)
    page.click_button("SaveMenu", "Save3")
    time.sleep(1)
    page.press("y")  # slot 3 holds the first tab's game: saved over
    bt.wait_for("the second tab's save over slot 3 kept", lambda: (lambda b: b and b != written)(
        stored(page, "SaveSlot3.txt")), timeout=10)
    bt.check(stored(page, "SaveSlot1.txt") == kept_slot1, "slot 1 is lost after the second tab saved")
    print("ok: the first tab closed, the second takes over and saves; slot 1 is kept")


def check_export_import(page, url, data, slot=1):
    """Slot `slot` exported from the page's Saves panel to a file, imported into slot 2
    of a fresh browser profile, loaded there and saved in its slot 1: the same day and
    coins."""
    downloads = tempfile.mkdtemp(prefix="vellmoor-downloads-")
    try:
        page.driver.execute_cdp_cmd("Page.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
        expected = page.slot(slot)
        page.click_element("saves-button")
        bt.wait_for("the Saves panel", lambda: page.driver.find_element(By.ID, "export-%d" % slot).is_displayed(),
                    timeout=5)
        page.driver.find_element(By.ID, "export-%d" % slot).click()
        name = os.path.join(downloads, "Vellmoor-slot%d.txt" % slot)
        bt.wait_for("the exported file", lambda: os.path.exists(name) and os.path.getsize(name) > 0, timeout=10)
        with open(name, "rb") as f:
            bt.check(f.read() == in_page(page, "SaveSlot%d.txt" % slot), "the exported file is not the slot's")
        page.driver.find_element(By.ID, "saves-close").click()

        fresh = bt.Page(url, data)
        try:
            fresh.start()
            fresh.wait_for_art("MainMenu.jpg", "the fresh profile's main menu")
            fresh.click_element("saves-button")
            bt.wait_for("the Saves panel", lambda: fresh.driver.find_element(By.ID, "import-2").is_displayed(),
                        timeout=5)
            fresh.driver.find_element(By.ID, "import-2").send_keys(name)
            said = bt.wait_for("the import", lambda: (lambda t: t if "slot 2" in t else None)(
                fresh.driver.find_element(By.ID, "saves-said").text), timeout=10)
            bt.check(stored(fresh, "SaveSlot2.txt") is not None, "the imported slot is not kept: %s" % said)
            fresh.driver.find_element(By.ID, "saves-close").click()
            load_slot(fresh, 2)
            again, scene = bt.save_in(fresh, 1)  # what the game loaded, saved again
            # A scene between the load and this save may have spent or won coins.
            bt.check(again == expected if not scene else again[0] == expected[0],
                     "the imported slot loaded day %d with %d coins, not %d with %d" % (again + expected))
            print("ok: slot %d exported to a file, imported into a fresh profile's slot 2 and loaded: day %d, "
                  "%d coins (%s)" % ((slot,) + expected + (said,)))
        finally:
            fresh.close()
    finally:
        shutil.rmtree(downloads, ignore_errors=True)
