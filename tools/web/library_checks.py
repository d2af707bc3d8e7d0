"""The player's library in the page (browser_test.py --library): a page whose player
has added no story starts on its main menu, and one told to start again with arguments
the game did not make starts the same; a story file dropped on it asks to be
played, and Yes copies it into the library and plays it (the page starts the game
again); the page reloaded starts on the Stories screen with both stories' rows;
Return there plays the shipped story, Escape on its main menu comes back to the
Stories screen, and the second row plays the added story."""
import os
import time

from selenium.webdriver.common.keys import Keys

import browser_test as bt

LIBRARY = "/home/web_user/.local/share/vellmoor/stories"


def drop_file(page, path):
    """Drops the file at `path` on the page's canvas, as a player drags it there from
    the file manager: the browser reads it from the disk into a File."""
    chooser = page.driver.execute_script(
        "var input = document.createElement('input');"
        "input.type = 'file'; input.id = 'dropped-file';"
        "input.style.cssText = 'position:fixed;left:0;top:0;opacity:0.01';"
        "document.body.appendChild(input); return input;")
    chooser.send_keys(os.path.abspath(path))
    page.driver.execute_script(
        "var input = document.getElementById('dropped-file'), carried = new DataTransfer();"
        "carried.items.add(input.files[0]); input.remove();"
        "document.getElementById('canvas').dispatchEvent(new DragEvent('drop',"
        "  {dataTransfer: carried, bubbles: true, cancelable: true}));")


def row_picture(page, row):
    """The canvas where the Stories screen paints the picture of row `row` (0 the
    top), at the sample size: the screen's own geometry, on the canvas's pixels."""
    w, h = page.driver.execute_script(
        "var c = document.getElementById('canvas'); return [c.width, c.height];")
    mx, top = w // 20, h * 15 // 100
    row_height, gap = h * 68 // 100 // 4, max(2, h // 100)
    row_top = top + row * row_height
    inner_height = row_height - gap
    pad = max(2, inner_height // 10)
    inner = inner_height - 2 * pad
    box = (mx + pad, row_top + pad, inner * 16 // 9, inner)
    return bytes(page.driver.execute_script("""
        var c = document.getElementById('canvas'), o = document.createElement('canvas');
        o.width = arguments[4]; o.height = arguments[5];
        var g = o.getContext('2d');
        g.drawImage(c, arguments[0], arguments[1], arguments[2], arguments[3], 0, 0, o.width, o.height);
        return Array.from(g.getImageData(0, 0, o.width, o.height).data);""", *box, 64, 36))


def check_stories_screen(page, menus, what):
    """The Stories screen, with a row for each of `menus` (main menu pictures, top
    first) and none below them."""
    def rows_shown():
        return all(bt.difference(row_picture(page, i), menu) < bt.SAME_PICTURE for i, menu in enumerate(menus))
    try:
        bt.wait_for(what, rows_shown, timeout=30, interval=0.25)
    except Exception:
        page.driver.save_screenshot("/tmp/vellmoor-web-stories.png")
        raise
    below = row_picture(page, len(menus))
    bt.check(all(bt.difference(below, menu) >= bt.SAME_PICTURE for menu in menus),
          "%s: a row below the %d stories shows a story's picture" % (what, len(menus)))


def started_again(page, marker):
    """Whether the page has reloaded since `marker` was set in it."""
    try:
        return page.driver.execute_script("return window[arguments[0]] === undefined", marker)
    except Exception:  # the page is between two documents
        return False


def check_library(url, data, story_file, story_data, story_id):
    page = bt.Page(url, data)
    try:
        page.start()
        page.wait_for_art("MainMenu.jpg", "the main menu of a page with no story added")
        print("ok: with no story added the page starts on its main menu")

        # Words in the tab's storage that the game did not write start the page as usual.
        page.driver.execute_script(
            "sessionStorage.setItem('vellmoor-start-again', JSON.stringify(arguments[0]));"
            "window.beforeTheWords = true; location.reload();", ["--data", "/dropped/fen-road.vellmoor"])
        bt.wait_for("the page to load again", lambda: started_again(page, "beforeTheWords"), timeout=30)
        bt.wait_for("the game's refusal of the words", lambda: page.console_says("not the game's own"), timeout=30)
        page.wait_for_art("MainMenu.jpg", "the main menu, the words refused")
        print("ok: arguments to start again that the game did not make are refused; the page starts as usual")

        page.driver.execute_script("window.beforeTheDrop = true;")
        asked = page.changes(lambda: drop_file(page, story_file), timeout=15)
        bt.check(asked, "a story file dropped on the page asked nothing")
        page.press("y")
        bt.wait_for("the page to start the game again", lambda: started_again(page, "beforeTheDrop"), timeout=30)
        page.data = story_data
        page.wait_for_art("MainMenu.jpg", "the dropped story's main menu, after the page started again")
        copy = "%s/%s.vellmoor" % (LIBRARY, story_id)
        size = page.driver.execute_script(
            "try { return Module.FS.stat(arguments[0]).size; } catch (e) { return -1; }", copy)
        bt.check(size == os.path.getsize(story_file), "the dropped story is not in the library as %s (%d bytes)" %
              (copy, size))
        print("ok: the dropped story, answered Yes, is copied to %s and plays (titled %r)" %
              (copy, page.driver.title))

        page.data = data
        page.start()  # a reload, as the player's: the library has two stories now
        shipped, added = bt.art(data, "MainMenu.jpg"), bt.art(story_data, "MainMenu.jpg")
        check_stories_screen(page, [shipped, added], "the Stories screen after a reload")
        print("ok: after a reload the page starts on the Stories screen, with two rows")

        page.press(Keys.ENTER)  # the top row: the shipped story
        page.wait_for_art("MainMenu.jpg", "the shipped story's main menu, chosen on the Stories screen")
        page.driver.execute_script("window.beforeEscape = true;")
        time.sleep(0.5)
        page.press(Keys.ESCAPE)
        bt.wait_for("Escape to start the page again", lambda: started_again(page, "beforeEscape"), timeout=30)
        check_stories_screen(page, [shipped, added], "the Stories screen after Escape on the main menu")
        print("ok: the shipped story chosen plays its main menu; Escape there comes back to the Stories screen")

        page.press(Keys.ARROW_DOWN)
        page.press(Keys.ENTER)
        page.data = story_data
        page.wait_for_art("MainMenu.jpg", "the added story's main menu, chosen on the Stories screen")
        print("ok: the second row plays the added story")
        errors = [e for e in page.read_console() if e.get("level") == "SEVERE"]
        bt.check(not errors, "the console shows errors:\n  " + "\n  ".join(e["message"] for e in errors))
    finally:
        page.close()
