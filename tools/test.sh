#!/usr/bin/env bash
# Runs every check: the content checker over the shipped data, the installed files and
# the Debian package, the unit, headless and end-to-end tests (the installed game too),
# a few automatic playtests of the shipped story, and the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer (leak detection on), then the browser
# build, built with emscripten and played in headless Chromium (tools/web/test.sh
# installs what it needs), and last the Windows release, which carries the browser
# runtime: built with MinGW-w64 (tools/build-windows.sh installs what it needs), its
# tests under Wine and the release test. Expects tools/setup.sh to have run. Each
# stage's minutes are printed as it ends, and the total at the end.
#
#   tools/test.sh          every check, with the caches this machine has
#   tools/test.sh --cold   the same as a machine that never built the project: see
#                          tools/cold-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
  "") ;;
  --cold) shift; exec tools/cold-test.sh "$@" ;;
  -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
  *) echo "unknown argument: $1 (see --help)" >&2; exit 2 ;;
esac
jobs="$(nproc)"
source tools/stages.sh

stage "content checker over the shipped data"
build/tools/lint/vellmoor-lint --strict data

stage "the installed files and the Debian package"
tools/package-test.sh build

stage "tests"
(cd build && ctest --output-on-failure -j"$jobs")

stage "automatic playtests of the shipped story (a few short games)"
build/tools/playtest/vellmoor-playtest data --games 3 --days 3 --seed 1
# one careful game to its ending: fails when its clock stands still
build/tools/playtest/vellmoor-playtest data --pace --games 1 --seed 1

stage "tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELLMOOR_SANITIZE=ON -DVELLMOOR_BENCH=OFF \
  $(ccache_launcher)
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

stage "the browser build: built with emscripten, played in headless Chromium"
# before the Windows release, which carries the browser runtime it leaves in dist/
tools/web/test.sh

stage "the Windows release: built with MinGW-w64, its tests and the release under Wine"
tools/build-windows.sh
(cd build-windows && ctest --output-on-failure -j"$jobs")
tools/windows-test.sh

stages_done
