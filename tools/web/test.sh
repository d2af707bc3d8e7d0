#!/usr/bin/env bash
# The browser build, tested in a real browser: builds the page of a second story with
# --data (the shipped story without its music, its main menu repainted and its New
# Game's first file broken), then dist/web/ from the shipped data (tools/build-web.sh),
# and plays both in Debian's headless Chromium (tools/web/browser_test.py). Then a
# story published as a release publishes it: the native vellmoor-publish (built in
# VELLMOOR_NATIVE_BUILD, else build/) with the runtime just built in its runtimes/web
# and no compiler on PATH writes the story file and the web zip of The Fen Road
# (stories/fen-road); the zip, unpacked, is played to a save that survives a reload;
# and that story file, dropped on the shipped page, is added to the player's library.
# Installs Chromium, its driver and Selenium when missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/cross/common.sh
cross_install_packages chromium chromium-driver python3-selenium python3-pil unzip
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

story="$work/story"
mkdir -p "$story"
(cd data && tar --exclude=./saves --exclude=./soundtrack -cf - .) | (cd "$story" && tar -xf -)
/usr/bin/python3 - "$story" <<'PY'
import sys
from PIL import Image, ImageOps
story = sys.argv[1]
menu = story + "/images/MainMenu.jpg"
with Image.open(menu) as im:
    ImageOps.invert(im.convert("RGB")).save(menu, quality=90)
with open(story + "/dial/NewGame/SMaster.txt", "r+b") as f:
    lines = f.read().split(b"\n")
    lines[0] = b"a broken first line"
    f.seek(0)
    f.truncate()
    f.write(b"\n".join(lines))
PY
tools/build-web.sh --data "$story" > /dev/null
mv dist/web "$work/story-web"

tools/build-web.sh > /dev/null
/usr/bin/python3 tools/web/browser_test.py dist/web data "$work/story-web" "$story"

native=$(realpath -m "${VELLMOOR_NATIVE_BUILD:-build}")
[ -f "$native/CMakeCache.txt" ] ||
  cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELLMOOR_BENCH=OFF > /dev/null
cmake --build "$native" -j"${CROSS_JOBS:-2}" --target vellmoor-publish > /dev/null
release="$work/release"
mkdir -p "$release/runtimes"
cp "$native/tools/publish/vellmoor-publish" "$release/"
cp -r dist/web-runtime "$release/runtimes/web"
env -i PATH=/nonexistent HOME="$work" "$release/vellmoor-publish" stories/fen-road --out "$work/out" |
  tee "$work/publish.txt"
grep -q "^Cannot write .*-windows.zip: no Windows runtime" "$work/publish.txt"
[ -f "$work/out/The-Fen-Road-1.0.vellmoor" ] && [ -f "$work/out/The-Fen-Road-1.0-web.zip" ]
mkdir -p "$work/site"
(cd "$work/site" && unzip -q "$work/out/The-Fen-Road-1.0-web.zip")
ls -l "$work/out"
/usr/bin/python3 tools/web/browser_test.py --story-file "$work/site" stories/fen-road "The Fen Road" fen-road
# The story file dropped on the shipped page: into the player's library, and the
# Stories screen from then on.
/usr/bin/python3 tools/web/browser_test.py --library dist/web data "$work/out/The-Fen-Road-1.0.vellmoor" \
  stories/fen-road fen-road
