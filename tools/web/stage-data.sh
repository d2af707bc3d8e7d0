#!/usr/bin/env bash
# Lays out a data folder for the browser:
#   stage-data.sh DATA STAGE OUT
# STAGE receives what the page downloads before the game starts (packed by
# file_packager); OUT/soundtrack/ receives the music, which the page fetches only when
# a track is first played, so the first load stays small. The player's saves are
# left out, and a folder without fonts/ gets the faces the game asks for from
# Debian's font packages (the browser has no fonts of its own to offer).
set -euo pipefail
data="$1" stage="$2" out="$3"

mkdir -p "$stage"
(cd "$data" && tar --exclude='./saves' --exclude='./soundtrack/*.ogg' --exclude='*.tmp' -cf - .) | (cd "$stage" && tar -xf -)
(cd "$data" && find . -name '*.ogg' -path './soundtrack/*' -print0) | while IFS= read -r -d '' track; do
  mkdir -p "$out/$(dirname "$track")"
  cp "$data/$track" "$out/$track"
done

if [ ! -d "$stage/fonts" ]; then
  mkdir -p "$stage/fonts"
  cp /usr/share/fonts/opentype/gotico-antiqua/Hamlet-Tertia18.otf \
     /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
     /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf "$stage/fonts/"
  cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/fonts/DejaVu-copyright.txt"
  cp /usr/share/doc/fonts-gotico-antiqua/copyright "$stage/fonts/Hamlet-copyright.txt"
fi
