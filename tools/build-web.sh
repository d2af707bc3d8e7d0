#!/usr/bin/env bash
# Builds Vellmoor for the browser: dist/web/ (index.html at its root, playable with
# tools/serve-web.sh) and dist/vellmoor-VERSION-web.zip, ready to upload to a game
# portal as an HTML game; and dist/web-runtime/, the page that plays the story file
# put beside it as story.vellmoor, which vellmoor-publish ships with a story (and
# `cmake --install` installs, for it to find).
#
#   tools/build-web.sh [--data FOLDER]
#
# --data FOLDER packs that story instead of the shipped data/. What is missing is
# installed through apt; the libraries are built once from Debian's source packages
# and cached (tools/cross/build-libs.sh web). The game is built in build-web/.
set -euo pipefail
cd "$(dirname "$0")/.."
here="$(pwd)"

data=data
while [ $# -gt 0 ]; do
  case "$1" in
    --data) [ $# -ge 2 ] || { echo "--data needs a folder" >&2; exit 2; }; data="$2"; shift 2 ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
  esac
done
if [ ! -f "$data/txts/MainMenu.txt" ]; then
  echo "$data holds no game: txts/MainMenu.txt is missing" >&2
  exit 2
fi
data="$(cd "$data" && pwd)"

source tools/cross/common.sh
cross_install_packages emscripten cmake ninja-build zip python3 python3-fonttools fonts-dejavu-core \
  fonts-gotico-antiqua >&2
cross_web_environment
prefix="$(tools/cross/build-libs.sh web)"

echo "== the game, for the browser" >&2
build="$here/build-web"
cross_configure "$build" "$here/cmake/toolchains/web.cmake" "$prefix"
cmake --build "$build" -j"${CROSS_JOBS:-2}" --target vellmoor >&2

echo "== the page and its data" >&2
out="$here/dist/web"
rm -rf "$out"
mkdir -p "$out"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
tools/web/stage-data.sh "$data" "$stage" "$out"
# Two packages: the first menu's (vellmoor.data), before "Click to play", and the rest
# (vellmoor-rest.data), which the page fetches once the game can start.
pack() {
  "${EMSDK_PYTHON:-python3}" /usr/share/emscripten/tools/file_packager.py "$out/$2.data" \
    --preload "$stage/$1@/game/share/vellmoor" --js-output="$out/$3" > /dev/null
}
pack first vellmoor vellmoor-data.js
if [ -n "$(find "$stage/rest" -type f -print -quit)" ]; then
  pack rest vellmoor-rest vellmoor-rest.js
else
  echo '// The first menu'"'"'s package holds the whole story: nothing more to load.' > "$out/vellmoor-rest.js"
fi
cp "$build/vellmoor.js" "$build/vellmoor.wasm" packaging/web/index.html packaging/web/saves.js "$out/"
cp packaging/icons/vellmoor-128.png "$out/icon.png"

echo "== the runtime that plays a story file" >&2
runtime="$here/dist/web-runtime"
rm -rf "$runtime"
mkdir -p "$runtime" "$stage/fonts/fonts"
cp /usr/share/fonts/opentype/gotico-antiqua/Hamlet-Tertia18.otf \
   /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
   /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf "$stage/fonts/fonts/"
cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/fonts/fonts/DejaVu-copyright.txt"
cp /usr/share/doc/fonts-gotico-antiqua/copyright "$stage/fonts/fonts/Hamlet-copyright.txt"
/usr/bin/python3 tools/web/subset-fonts.py --any-story "$stage/fonts/fonts/DejaVuSans.ttf" \
  "$stage/fonts/fonts/DejaVuSerif.ttf"
# Where an installed game keeps its data: the faces of a story file without its own.
"${EMSDK_PYTHON:-python3}" /usr/share/emscripten/tools/file_packager.py "$runtime/vellmoor-fonts.data" \
  --preload "$stage/fonts/fonts@/game/share/vellmoor/fonts" --js-output="$runtime/vellmoor-fonts.js" > /dev/null
cp "$build/vellmoor.js" "$build/vellmoor.wasm" packaging/web/saves.js "$runtime/"
cp packaging/icons/vellmoor-128.png "$runtime/icon.png"
sed 's|<meta name="vellmoor-story" content="">|<meta name="vellmoor-story" content="story.vellmoor">|' \
  packaging/web/index.html > "$runtime/index.html"
grep -q 'content="story.vellmoor"' "$runtime/index.html" || { echo "index.html names no story file" >&2; exit 1; }

version="$(sed -n 's/^project(Vellmoor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
zip_file="$here/dist/vellmoor-$version-web.zip"
rm -f "$zip_file"
(cd "$out" && zip -q -r -X "$zip_file" .)
echo "$zip_file"
