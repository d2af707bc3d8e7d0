#!/usr/bin/env bash
# Measures the real game loop on a private Xvfb at 1920 × 1080 over the shipped data:
#   tools/timing/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."
display=:$((120 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp &
xvfb=$!
trap 'kill $xvfb' EXIT
sleep 1
DISPLAY=$display SDL_AUDIODRIVER=dummy build/tools/timing/vellmoor-timing data "${1:-20}"
