#!/usr/bin/python3
"""Figures of the browser build in headless Chromium, each against a baseline taken in
the same run:

  - page load to the first painted main menu (the "Click to play" clicked at once),
    median of three fresh loads, and the bytes downloaded before it (those the first
    menu needs; the rest of the data and the music come after);
  - the share of a core the idle page costs, in the main menu and in the town, over
    SECONDS each (page_checks.idle_cpu: the page's drawing process and the whole
    browser, from /proc);
  - the town's frame cost: the game's own working time per painted frame in the town,
    timed inside the page (Module.vellmoorClock: from each wake at an animation frame
    to the next wait), against one full-canvas copy timed in the same page (a
    canvas-sized ImageData filled and put on the canvas, as the last step of every
    frame does), averaged over many copies.

    measure.py WEB_FOLDER DATA_FOLDER [SECONDS]
    measure.py --story-file SITE_FOLDER DATA_FOLDER [MB_PER_S]

tools/web/measure.sh adds the native game's exec-to-first-frame for the ratio.

With --story-file, SITE_FOLDER is a published web zip, unpacked, of the story in
DATA_FOLDER: the bytes downloaded before its first menu is painted, and the seconds
from page load to "Click to play" and from the click to the first painted menu,
median of three fresh loads, on a line of MB_PER_S megabytes a second (Chromium's
own throttling; 0, the default, is the unthrottled local server).
tools/web/measure-published.sh measures both stories, in one part and in parts."""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as bt  # noqa: E402
import page_checks  # noqa: E402


def clock(page):
    """(game's working ms, wakes, frames painted) so far."""
    return tuple(page.driver.execute_script(
        "var c = Module.vellmoorClock; return [c.busyMs, c.wakes, window.framesPainted];"))


def over(page, seconds):
    """The game's working ms per painted frame and per wake, the frames and the
    seconds, over `seconds` of play."""
    b0, w0, f0 = clock(page)
    t0 = time.monotonic()
    time.sleep(seconds)
    b1, w1, f1 = clock(page)
    t1 = time.monotonic()
    return (b1 - b0) / max(f1 - f0, 1), (b1 - b0) / max(w1 - w0, 1), f1 - f0, t1 - t0


def full_canvas_copy_ms(page, copies=300):
    return page.driver.execute_script("""
        var c = document.getElementById('canvas'), g = c.getContext('2d');
        var image = g.createImageData(c.width, c.height);
        var pixels = new Uint8Array(c.width * c.height * 4);
        var n = arguments[0], t0 = performance.now();
        for (var i = 0; i < n; i++) {
          pixels[i] = i & 255;
          image.data.set(pixels);
          g.putImageData(image, 0, 0);
        }
        g.getImageData(0, 0, 1, 1);  // waits for the last copy
        return (performance.now() - t0) / n;""", copies)


def fresh_loads(url, data, line=0, loads=3):
    """(page load to Click to play s, click to first painted menu s, bytes downloaded
    by then by part) of `loads` fresh loads, each in a fresh profile (nothing cached),
    on a line of `line` MB/s (0: unthrottled)."""
    figures = []
    for _ in range(loads):
        page = bt.Page(url, data)
        try:
            if line > 0:  # Chromium's own throttling
                page.driver.execute_cdp_cmd("Network.enable", {})
                page.driver.execute_cdp_cmd("Network.emulateNetworkConditions", {
                    "offline": False, "latency": 0, "uploadThroughput": -1, "downloadThroughput": line * 1e6})
            ready, _ = page.start()
            page.wait_for_art("MainMenu.jpg", "the main menu")
            # Timed in the page: from the click's event to the first frame put on the
            # canvas, which is the main menu's (the menu is what it shows now).
            menu = page.driver.execute_script("return (window.firstFrameAt - window.playClickedAt) / 1000")
            figures.append((ready, menu, page_checks.downloads(page)))
        finally:
            page.close()
    return figures


def story_file_figures(site, data, line):
    server, url = bt.serve(site)
    try:
        loads = fresh_loads(url, data, line)
        ready = statistics.median(r for r, _, _ in loads)
        menu = statistics.median(m for _, m, _ in loads)
        first = statistics.median(got["first menu"] for _, _, got in loads)
        print("%s: %.3f MB before the first menu; page load to Click to play %.3f s, click to first painted menu "
              "%.3f s (line: %s)" % (site, first / 1e6, ready, menu, "%g MB/s" % line if line > 0 else "unthrottled"))
    finally:
        server.terminate()
        server.wait()


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "--story-file":
        story_file_figures(sys.argv[2], sys.argv[3], float(sys.argv[4]) if len(sys.argv) > 4 else 0)
        return
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    web, data = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    server, url = bt.serve(web)
    try:
        loads = fresh_loads(url, data)
        ready = statistics.median(r for r, _, _ in loads)
        first = statistics.median(f for _, f, _ in loads)
        got = loads[-1][2]
        print("browser: page load to Click to play %.3f s, click to first frame %.3f s, "
              "load to first painted menu %.3f s" % (ready, first, ready + first))
        print("browser: %.3f MB downloaded for the first menu; then %.3f MB of the rest of the data, %.3f MB of music"
              % (got["first menu"] / 1e6, got["rest"] / 1e6, got["music"] / 1e6))

        page = bt.Page(url, data)
        try:
            page.start()
            page.wait_for_art("MainMenu.jpg", "the main menu")
            _, menu_wake, _, _ = over(page, 3)
            menu_cpu = page_checks.idle_cpu(page, seconds)
            page.click_button("MainMenu", "NewGame")
            bt.play_the_opening(page)
            town_cpu = page_checks.idle_cpu(page, seconds)
            per_frame, per_wake, painted, wall = over(page, seconds)
            copy = full_canvas_copy_ms(page)
            box = page.canvas_box()
            print("canvas %dx%d; idle main menu: %.3f ms of work per wake" % (box[4], box[5], menu_wake))
            print("town: %d frames painted in %.1f s; %.2f ms of work per painted frame (%.3f per wake)" %
                  (painted, wall, per_frame, per_wake))
            for where, used in (("main menu", menu_cpu), ("town", town_cpu)):
                print("idle %s: the page %.2f %% of a core, the whole browser %.2f %%" %
                      (where, 100 * used["renderer"], 100 * used["browser"]))
            print("full-canvas copy: %.2f ms; town frame / copy = %.2f" % (copy, per_frame / copy))
        finally:
            page.close()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
