#!/usr/bin/env bash
# Builds Vellmoor for the browser: dist/web/ (index.html at its root, playable with
# tools/serve-web.sh) and dist/vellmoor-VERSION-web.zip, ready to upload to a game
# portal as an HTML game.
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

version="$(sed -n 's/^project(Vellmoor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)"
zip_file="$here/dist/vellmoor-$version-web.zip"
rm -f "$zip_file"
(cd "$out" && zip -q -r -X "$zip_file" .)
echo "$zip_file"
