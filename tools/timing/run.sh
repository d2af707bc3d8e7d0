#!/usr/bin/env bash
# Measures the real game on a private Xvfb over the shipped data: start-up to the
# first frame (five starts, step by step), then the loop's CPU share and tick
# accuracy.
#   tools/timing/run.sh [SECONDS] [WIDTHxHEIGHT]      (default 20 s at 1920x1080)
set -euo pipefail
cd "$(dirname "$0")/../.."
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 "${2:-1920x1080}x24" -nolisten tcp -fp built-ins &
xvfb=$!
trap 'kill $xvfb' EXIT
read -r -u "$fd" number
export DISPLAY=:$number SDL_AUDIODRIVER=dummy
for start in 1 2 3 4 5; do
    build/tools/timing/vellmoor-startup data | if [ $start = 1 ]; then cat; else tail -1; fi
done
build/tools/timing/vellmoor-timing data "${1:-20}"
