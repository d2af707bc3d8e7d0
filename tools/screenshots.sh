#!/usr/bin/env bash
# Takes the README's screenshots of the real game: the main menu, a dialogue, the
# town and the dice table in the middle of a throw. The game runs in data/ on a
# private X display (Xvfb, 1920x1080) with SDL's dummy audio driver, and is played
# with xdotool at the centres of the buttons read from the menu files. The pictures
# land in docs/screenshots/ as JPEG files.
#
# Needs the built game (build/vellmoor), Xvfb, xdotool and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/docs/screenshots"
width=1920
height=1080
surface_height=$((height + 25))  # the game's picture surface is 25 pixels taller than its window
max_bytes=400000

[ -x build/vellmoor ] || { echo "build/vellmoor is missing: build the game first" >&2; exit 1; }
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 1; }
done

# A display number nobody uses.
display=""
for n in $(seq 140 250); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display" >&2; exit 1; }

xvfb_pid=""
game_pid=""
shots="$(mktemp -d)"
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$shots"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 "${width}x${height}x24" -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.05; done
export DISPLAY="$display"

(cd data && SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 exec ../build/vellmoor) >/dev/null 2>&1 &
game_pid=$!
for _ in $(seq 100); do xdotool search --name '^Vellmoor$' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool search --name '^Vellmoor$' >/dev/null || { echo "the game's window did not appear" >&2; exit 1; }
sleep 1.5

# The screen pixel at the centre of the button with this target in this menu file.
centre() {
  local menu="$1" target="$2"
  tr -d '\r' <"data/txts/$menu.txt" | awk -v t="$target" -v m="$menu" -v W="$width" -v H="$surface_height" '
    { line[NR] = $0 }
    END {
      for (i = 1; i + 4 <= NR; i += 6)
        if (line[i + 4] == t) {
          printf "%d %d\n", (line[i] + line[i + 2]) / 2 * W, (line[i + 1] + line[i + 3]) / 2 * H
          found = 1
          exit
        }
      if (!found) { print "no button \"" t "\" in the menu " m > "/dev/stderr"; exit 1 }
    }'
}

# The game acts on the button under the pointer's last movement, so every click comes
# after a movement onto its spot.
point() { xdotool mousemove "$1" $(($2 + 6)); sleep 0.1; xdotool mousemove "$1" "$2"; sleep 0.3; }
click_at() { point "$1" "$2"; xdotool click 1; sleep 0.6; }
click() { local at; at="$(centre "$1" "$2")"; click_at ${at}; }
hover() { local at; at="$(centre "$1" "$2")"; point ${at}; }

shoot() {
  local name="$1" quality=80
  kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before the $name screenshot" >&2; exit 1; }
  import -display "$display" -window root "$shots/$name.png"
  convert "$shots/$name.png" -quality "$quality" "$out/$name.jpg"
  while [ "$(stat -c %s "$out/$name.jpg")" -gt "$max_bytes" ] && [ "$quality" -gt 50 ]; do
    quality=$((quality - 5))
    convert "$shots/$name.png" -quality "$quality" "$out/$name.jpg"
  done
  echo "$out/$name.jpg: $(stat -c %s "$out/$name.jpg") bytes, quality $quality"
}

mkdir -p "$out"

# The main menu, with the pointer on "New Game".
hover MainMenu NewGame
shoot main-menu

# The colour of one screen pixel as "R G B".
pixel() {
  import -display "$display" -window root "$shots/probe.png"
  convert "$shots/probe.png" -crop "1x1+$1+$2" -depth 8 txt:- |
    sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -n 1
}
dark() { local r g b; read -r r g b <<<"$(pixel "$1" "$2")"; [ $((r + g + b)) -lt 150 ]; }
# The dialogue page is pale (white, or the story's paper); the menus and the town are not.
pale() { local r g b; read -r r g b <<<"$(pixel "$1" "$2")"; [ $((r + g + b)) -ge 540 ]; }

# The openings, always taking the first answer. The first answer stands four units of
# (surface height / 13) from the top, and a hovered answer is outlined at 1/20 of the
# width; a line without answers goes on with a click anywhere. The first line that
# offers answers is the dialogue screenshot; the town is reached when the pale
# dialogue page gives way to the town picture.
click MainMenu NewGame
# A new game reads its pictures first; on a busy machine the dialogue page takes a while.
for _ in $(seq 40); do pale 600 1000 && break; sleep 0.5; done
unit=$((surface_height / 13))
answer_x=$((width / 5))
answer_y=$((unit * 435 / 100))
outline_x=$((width / 20))
shot_dialogue=""
for _ in $(seq 80); do
  pale 600 1000 || break
  point "$answer_x" "$answer_y"
  if [ -z "$shot_dialogue" ] && dark "$outline_x" "$answer_y"; then
    shoot dialogue
    shot_dialogue=yes
  fi
  xdotool click 1
  sleep 0.4
done
[ -n "$shot_dialogue" ] || { echo "no opening line offered answers" >&2; exit 1; }
pale 600 1000 && { echo "the openings did not lead to the town" >&2; exit 1; }

hover Town Tavern
sleep 1
shoot town

# The dice table, one second into the other player's throw.
click Town Tavern
click Tavern DiceGame
hover DiceGame Play1c
xdotool click 1
sleep 1
shoot dice-table
