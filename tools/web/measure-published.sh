#!/usr/bin/env bash
# The published web zips of both stories (data/ and stories/fen-road), each measured
# in headless Chromium (tools/web/measure.py --story-file) as vellmoor-publish writes
# it, with the story in parts, and with the whole story file as story.vellmoor (a page
# without the rest named: how every web zip loaded before the parts):
#   tools/web/measure-published.sh [MB_PER_S]
# Expects the native build in build/ (vellmoor-publish) and tools/build-web.sh's
# dist/web-runtime. MB_PER_S throttles the browser's line (0: unthrottled).
set -euo pipefail
cd "$(dirname "$0")/../.."
line="${1:-0}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/release/runtimes"
cp build/tools/publish/vellmoor-publish "$work/release/"
cp -r dist/web-runtime "$work/release/runtimes/web"
for story in data stories/fen-road; do
  out="$work/out/$(basename "$story")"
  "$work/release/vellmoor-publish" "$story" --out "$out" | grep '^Wrote'
  zip="$(ls "$out"/*-web.zip)"
  unzip -l "$zip" | awk '$4 ~ /^story|^soundtrack\// { n[$4 ~ /^soundtrack/ ? "music" : $4] += $1 }
    END { for (k in n) printf "  %s: %.3f MB\n", k, n[k] / 1e6 }' | sort
  mkdir -p "$out/parts" "$out/whole"
  (cd "$out/parts" && unzip -q "$zip")
  cp "$out/parts/"*.{js,wasm,data,png} "$out/whole/"
  cp "$(ls "$out"/*.vellmoor)" "$out/whole/story.vellmoor"
  sed 's|<meta name="vellmoor-story-rest" content="[^"]*">|<meta name="vellmoor-story-rest" content="">|' \
    "$out/parts/index.html" > "$out/whole/index.html"
  for how in whole parts; do
    printf '%s, %s: ' "$story" "$how"
    /usr/bin/python3 tools/web/measure.py --story-file "$out/$how" "$story" "$line" | sed 's/^[^:]*: //'
  done
done
