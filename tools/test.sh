#!/usr/bin/env bash
# Runs every check: the content checker over the shipped data, the installed files and
# the Debian package, the unit, headless and end-to-end tests (the installed game too),
# a few automatic playtests of the shipped story, and the same tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer (leak detection on), then the Windows
# release: built with MinGW-w64 (tools/build-windows.sh installs what it needs), its
# tests under Wine and the release test; last the browser build, built with emscripten
# and played in headless Chromium (tools/web/test.sh installs what it needs). Expects
# tools/setup.sh to have run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"

echo "== content checker over the shipped data"
build/tools/lint/vellmoor-lint --strict data

echo "== the installed files and the Debian package"
tools/package-test.sh build

echo "== tests"
(cd build && ctest --output-on-failure -j"$jobs")

echo "== automatic playtests of the shipped story (a few short games)"
build/tools/playtest/vellmoor-playtest data --games 3 --days 3 --seed 1
# one careful game to its ending: fails when its clock stands still
build/tools/playtest/vellmoor-playtest data --pace --games 1 --seed 1

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVELLMOOR_SANITIZE=ON -DVELLMOOR_BENCH=OFF
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs")

echo "== the Windows release: built with MinGW-w64, its tests and the release under Wine"
tools/build-windows.sh
(cd build-windows && ctest --output-on-failure -j"$jobs")
tools/windows-test.sh

echo "== the browser build: built with emscripten, played in headless Chromium"
tools/web/test.sh
