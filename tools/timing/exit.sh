#!/usr/bin/env bash
# Measures how long the game takes to close after "Leave Vellmoor" (ExitGame) on the
# shipped main menu, on a private Xvfb: from the click to the window gone from the
# screen (no longer viewable), and to the process ended, each run once the music has
# started. Prints one line per run and the median of each.
#   tools/timing/exit.sh [RUNS] [GAME] [yes]    (default 5 runs of build/vellmoor)
# With "yes" the run presses Escape on the main menu and clicks the "Yes" of the quit
# question instead (found on the screen by the colour of its buttons). GAME may be a
# script that starts another build, e.g. one running vellmoor.exe under Wine.
set -euo pipefail
cd "$(dirname "$0")/../.."
runs=${1:-5}
game=$(realpath "${2:-build/vellmoor}")
via=${3:-leave}
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp -fp built-ins -noreset &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
read -r -u "$fd" number
export DISPLAY=:$number SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
home=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$home"' EXIT

ms() { echo $(( $(date +%s%N) / 1000000 )); }
# The middle of the question's first button ("Yes"): the boxes' buttons are the only
# pixels of their colour; the first run of them along the middle of their rows.
yes_button() {
    local shot box
    shot=$(mktemp --suffix=.png)
    import -window root "$shot"
    convert "$shot" -fill black +opaque '#FBF6EA' -fill white -opaque '#FBF6EA' "$shot"
    box=$(convert "$shot" -trim -format '%w %h %X %Y' info:)
    read -r w h bx by <<< "$box"
    bx=${bx#+}; by=${by#+}
    [ "$w" -gt 20 ] && [ "$h" -gt 5 ] || { rm -f "$shot"; return 1; }
    convert "$shot" -crop "${w}x1+${bx}+$((by + h / 2))" txt:- | awk -v bx="$bx" -v y="$((by + h / 2))" '
        /#FFFFFF/ { split($1, at, ","); x = at[1] + 0; if (first == "") first = x; if (x == last + 1 || last == "") last = x; else exit }
        END { if (first != "") print bx + int((first + last) / 2), y; else exit 1 }'
    rm -f "$shot"
}
window_shown() { xdotool search --onlyvisible --name '^Vellmoor$' >/dev/null 2>&1; }

gone=() ended=()
for run in $(seq "$runs"); do
    (cd data && HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" exec "$game") 2>/dev/null &
    pid=$!
    until window_shown; do sleep 0.05; done
    id=$(xdotool search --onlyvisible --name '^Vellmoor$' | head -1)
    sleep 3                          # the first track has started and is fading in
    if [ "$via" = yes ]; then
        xdotool mousemove 5 5 key --window "$id" Escape
        sleep 1
        read -r x y < <(yes_button) || { echo "run $run: no quit question on the screen"; kill "$pid"; continue; }
        xdotool mousemove "$x" "$y"
    else
        xdotool mousemove 960 530    # "Leave Vellmoor": x 0.60..0.90, y 0.69..0.79 of 1280 x 745
    fi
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
