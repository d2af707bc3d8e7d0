#!/usr/bin/env bash
# Measures how long the game takes to close after "Leave Vellmoor" (ExitGame) on the
# shipped main menu, on a private Xvfb: from the click to the window gone from the
# screen (no longer viewable), and to the process ended, each run once the music has
# started. Prints one line per run and the median of each.
#   tools/timing/exit.sh [RUNS] [GAME]      (default 5 runs of build/vellmoor)
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
game=$(realpath "${2:-build/vellmoor}")
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp -fp built-ins -noreset &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
read -r -u "$fd" number
export DISPLAY=:$number SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT

ms() { echo $(( $(date +%s%N) / 1000000 )); }
window_shown() { xdotool search --onlyvisible --name '^Vellmoor$' >/dev/null 2>&1; }

gone=() ended=()
for run in $(seq "$runs"); do
    (cd data && HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" exec "$game") 2>/dev/null &
    pid=$!
    until window_shown; do sleep 0.05; done
    id=$(xdotool search --onlyvisible --name '^Vellmoor$' | head -1)
    sleep 3                          # the first track has started and is fading in
    xdotool mousemove 960 530        # "Leave Vellmoor": x 0.60..0.90, y 0.69..0.79 of 1280 x 745
    sleep 0.3
    # xev reports the window's unmapping (or its end) as the X server sends it.
    events=$(mktemp)
    stdbuf -oL xev -id "$id" -event structure > "$events" 2>/dev/null &
    spy=$!
    sleep 0.3
    start=$(ms)
    xdotool click 1 &                # xdotool lingers after the click: not waited for
    until grep -q -e UnmapNotify -e DestroyNotify "$events"; do sleep 0.002; done
    gone+=($(( $(ms) - start )))
    wait "$pid" || true
    ended+=($(( $(ms) - start )))
    kill "$spy" 2>/dev/null || true
    rm -f "$events"
    echo "run $run: window gone after ${gone[-1]} ms, process ended after ${ended[-1]} ms"
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
echo "median: window gone after $(median "${gone[@]}") ms, process ended after $(median "${ended[@]}") ms"
