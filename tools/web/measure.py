#!/usr/bin/python3
"""Figures of the browser build in headless Chromium, each against a baseline taken in
the same run:

  - page load to the first painted main menu (the "Click to play" clicked at once),
    median of three fresh loads;
  - the town's frame cost: the page's script time per painted frame in the town,
    less the idle loop's, against one full-canvas copy (the canvas's pixels copied
    into an ImageData and put on the canvas, as a frame's last step does).

    measure.py WEB_FOLDER DATA_FOLDER [SECONDS]

tools/web/measure.sh adds the native game's exec-to-first-frame for the ratio."""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test as bt  # noqa: E402


def script_seconds(page):
    metrics = page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return {m["name"]: m["value"] for m in metrics}["ScriptDuration"]


def frames(page):
    return page.driver.execute_script("return window.framesPainted")


def script_per_second(page, seconds):
    """Script seconds per second of wall time, and frames painted, over `seconds`."""
    s0, f0, t0 = script_seconds(page), frames(page), time.monotonic()
    time.sleep(seconds)
    s1, f1, t1 = script_seconds(page), frames(page), time.monotonic()
    return (s1 - s0) / (t1 - t0), f1 - f0, t1 - t0


def full_canvas_copy_ms(page):
    return page.driver.execute_script("""
        var c = document.getElementById('canvas'), g = c.getContext('2d');
        var image = g.createImageData(c.width, c.height);
        var pixels = new Uint8Array(c.width * c.height * 4);
        var n = 60, t0 = performance.now();
        for (var i = 0; i < n; i++) { pixels[i] = i; image.data.set(pixels); g.putImageData(image, 0, 0); }
        return (performance.now() - t0) / n;""")


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    web, data = sys.argv[1], sys.argv[2]
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 10
    server = subprocess.Popen([sys.executable, os.path.join(bt.HERE, "serve.py"), web],
                              stdout=subprocess.PIPE, text=True)
    try:
        url = server.stdout.readline().strip()
        loads = []
        for _ in range(3):
            page = bt.Page(url, data)  # a fresh profile: nothing cached
            try:
                ready, first = page.start()
                page.wait_for_art("MainMenu.jpg", "the main menu")
                loads.append((ready, first))
            finally:
                page.close()
        ready = statistics.median(r for r, _ in loads)
        first = statistics.median(f for _, f in loads)
        print("browser: page load to Click to play %.3f s, click to first frame %.3f s, "
              "load to first painted menu %.3f s" % (ready, first, ready + first))

        page = bt.Page(url, data)
        try:
            page.start()
            page.wait_for_art("MainMenu.jpg", "the main menu")
            page.driver.execute_cdp_cmd("Performance.enable", {})
            idle, _, _ = script_per_second(page, seconds)
            page.click_button("MainMenu", "NewGame")
            bt.play_the_opening(page)
            town, painted, wall = script_per_second(page, seconds)
            copy = full_canvas_copy_ms(page)
            box = page.canvas_box()
            per_frame = (town - idle) * wall / max(painted, 1) * 1000
            print("canvas %dx%d; idle loop %.1f ms of script per second" % (box[4], box[5], idle * 1000))
            print("town: %d frames in %.1f s, %.2f ms of script per frame beyond the idle loop" %
                  (painted, wall, per_frame))
            print("full-canvas copy: %.2f ms; town frame / copy = %.2f" % (copy, per_frame / copy))
        finally:
            page.close()
    finally:
        server.terminate()
        server.wait()


if __name__ == "__main__":
    main()
