#!/usr/bin/env bash
# Lays out a data folder for the browser:
#   stage-data.sh DATA STAGE OUT
# STAGE/first receives what the first menu needs, which the page downloads before
# "Click to play": the texts (the menus, the story's settings), the faces, the music's
# list, and the main menu's background with the pictures every menu draws with.
# STAGE/rest receives the rest, which the page downloads while the player looks at
# the menu (both are packed by file_packager). OUT/soundtrack/ receives the music,
# which the page fetches only when a track is first played. The player's saves are
# left out, and a folder without fonts/ gets the faces the game asks for from
# Debian's font packages (the browser has no fonts of its own to offer), the DejaVu
# faces cut down to the characters the story uses (subset-fonts.py).
set -euo pipefail
data="$1" stage="$2" out="$3"
here="$(cd "$(dirname "$0")" && pwd)"
# The same list splits a published story's web zip (kFirstMenuFiles in
# tools/publish/Runtimes.cpp): change both together.
first_menu=(txts fonts soundtrack images/MainMenu.jpg images/Button.png images/MenuPlate.png)

mkdir -p "$stage/first" "$stage/rest"
(cd "$data" && tar --exclude='./saves' --exclude='./soundtrack/*.ogg' --exclude='*.tmp' -cf - .) |
  (cd "$stage/rest" && tar -xf -)
(cd "$data" && find . -name '*.ogg' -path './soundtrack/*' -print0) | while IFS= read -r -d '' track; do
  mkdir -p "$out/$(dirname "$track")"
  cp "$data/$track" "$out/$track"
done
for part in "${first_menu[@]}"; do
  [ -e "$stage/rest/$part" ] || continue
  mkdir -p "$(dirname "$stage/first/$part")"
  mv "$stage/rest/$part" "$stage/first/$part"
done

if [ ! -d "$stage/first/fonts" ]; then
  mkdir -p "$stage/first/fonts"
  cp /usr/share/fonts/opentype/gotico-antiqua/Hamlet-Tertia18.otf \
     /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf \
     /usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf "$stage/first/fonts/"
  cp /usr/share/doc/fonts-dejavu-core/copyright "$stage/first/fonts/DejaVu-copyright.txt"
  cp /usr/share/doc/fonts-gotico-antiqua/copyright "$stage/first/fonts/Hamlet-copyright.txt"
  /usr/bin/python3 "$here/subset-fonts.py" "$data" "$stage/first/fonts/DejaVuSans.ttf" \
    "$stage/first/fonts/DejaVuSerif.ttf"
fi
