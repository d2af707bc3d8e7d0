#!/bin/sh
# Renders the tunes in abc/ to Ogg files and writes the playlists with each file's real
# length in whole seconds: the game's own into data/soundtrack/, and The Fen Road's into
# stories/fen-road/soundtrack/. `render.sh fen-road` renders the story's alone.
# Needs: abcmidi, fluidsynth, fluid-soundfont-gm, vorbis-tools (see README.md).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
font=${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# Length of an Ogg file in whole seconds, rounded down.
seconds() {
    ogginfo "$1" | sed -n 's/.*Playback length: \([0-9]*\)m:\([0-9]*\)\..*/\1 \2/p' |
        { read -r m s; echo $((m * 60 + s)); }
}

playlist() {
    out=$1; file=$2; shift 2
    set -- $*
    { echo $#
      for name in "$@"; do
          echo "$name"
          seconds "$out/$name.ogg"
      done
    } > "$file"
}

# render OUT "TOWN TUNES" "CREDITS TUNES": each tune once, then both playlists.
render() {
    out=$1 town=$2 credits=$3
    mkdir -p "$out"
    for name in $(printf '%s\n' $town $credits | sort -u); do
        abc2midi "$here/abc/$name.abc" -o "$work/$name.mid" -silent >/dev/null
        fluidsynth -ni -q -g 0.6 -r 44100 -F "$work/$name.wav" "$font" "$work/$name.mid" >/dev/null 2>&1
        oggenc -Q -q 3 --resample 22050 -o "$out/$name.ogg" "$work/$name.wav"
    done
    playlist "$out" "$out/MasterFile.txt" $town
    playlist "$out" "$out/CreditsFile.txt" $credits
    cat "$out/MasterFile.txt" "$out/CreditsFile.txt"
}

if [ "${1:-}" != fen-road ]; then
    render "$root/data/soundtrack" "town_square moor_greensleeves drowned_lantern saint_wendel" nevermore
fi
# The Fen Road plays its one tune in the town and under its credits.
render "$root/stories/fen-road/soundtrack" fen_road fen_road
