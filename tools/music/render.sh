#!/bin/sh
# Renders every tune in abc/ to data/soundtrack/<name>.ogg and writes the two
# playlists with each file's real length in whole seconds.
# Needs: abcmidi, fluidsynth, fluid-soundfont-gm, vorbis-tools (see README.md).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/data/soundtrack"
font=${SOUNDFONT:-/usr/share/sounds/sf2/FluidR3_GM.sf2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

# The town playlist and the credits playlist.
town="town_square moor_greensleeves drowned_lantern saint_wendel"
credits="nevermore"

mkdir -p "$out"
for name in $town $credits; do
    abc2midi "$here/abc/$name.abc" -o "$work/$name.mid" -silent >/dev/null
    fluidsynth -ni -q -g 0.6 -r 44100 -F "$work/$name.wav" "$font" "$work/$name.mid" >/dev/null 2>&1
    oggenc -Q -q 3 --resample 22050 -o "$out/$name.ogg" "$work/$name.wav"
done

# Length of an Ogg file in whole seconds, rounded down.
seconds() {
    ogginfo "$1" | sed -n 's/.*Playback length: \([0-9]*\)m:\([0-9]*\)\..*/\1 \2/p' |
        { read -r m s; echo $((m * 60 + s)); }
}

playlist() {
    file=$1; shift
    set -- $*
    { echo $#
      for name in "$@"; do
          echo "$name"
          seconds "$out/$name.ogg"
      done
    } > "$file"
}

playlist "$out/MasterFile.txt" $town
playlist "$out/CreditsFile.txt" $credits
cat "$out/MasterFile.txt" "$out/CreditsFile.txt"
