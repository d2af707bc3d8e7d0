#!/usr/bin/env bash
# Counts the system calls of the town screen for five seconds after the ending and the
# credits, with the music off (strace -c): a music timer the credits left at 1 ms
# shows as thousands of polls a second where a quiet town makes a few dozen.
#   tools/timing/after-credits.sh [GAME]      (default: build/vellmoor)
set -euo pipefail
cd "$(dirname "$0")/../.."
game=$(realpath "${1:-build/vellmoor}")
story=$(mktemp -d) home=$(mktemp -d)
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 640x360x24 -nolisten tcp -fp built-ins -noreset &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; [ -n "${pid:-}" ] && kill $pid 2>/dev/null; rm -rf "$story" "$home"' EXIT
read -r -u "$fd" number
export DISPLAY=:$number SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME=$home XDG_DATA_HOME=$home

# A story whose ending is due in the first minute in town, with one line of credits.
cd "$story"
mkdir -p txts images dial/NewGame "$home/vellmoor"
for picture in images/MainMenu.jpg images/sky.jpg images/Town.png images/coin.png images/cog.png; do
    convert -size 64x36 xc:'#806040' "$picture"
done
button() { printf '%s\r\n' 0.1 0.1 0.3 0.2 "$1" ""; }
button NewGame >txts/MainMenu.txt
button GameMenu >txts/Town.txt
printf '%s\r\n' 50 6 10 20 70 50 30 50 40 0 0 1 Open >dial/NewGame/SMaster.txt
printf '%s\r\n' "" "" "Welcome." "%%" "==" "" "==" >dial/NewGame/Open.txt
printf '%s\r\n' -ENDED >txts/EndingReqr.txt
printf '%s\r\n' "" "" "The end." "%%" "==" ENDED "==" >dial/Ending.txt
printf '%s\r\n' "Thanks for playing" >txts/Credits.txt
: >dial/EventsMaster.txt  # no events
printf 'sound=off\n' >"$home/vellmoor/settings"

"$game" --window 640x360 --warp NewGame/Open >/dev/null 2>&1 &
pid=$!
for _ in $(seq 50); do xdotool search --name '^Vellmoor$' >/dev/null 2>&1 && break; sleep 0.2; done
window=$(xdotool search --name '^Vellmoor$' | head -1)
xdotool key --window "$window" space   # the opening ends: the town, then the ending
sleep 2
xdotool key --window "$window" space   # the ending ends: the credits roll (about 18 s)
sleep 25
echo "The town after the credits, music off, 5 s:"
timeout -s INT 5 strace -c -f -p "$pid" 2>&1 | head -12
