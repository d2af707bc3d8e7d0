#!/usr/bin/env bash
# Tests the Windows release as a player gets it, under Wine on a private Xvfb that has
# only the X server's built-in fonts and no sound device:
#   - the zip, unpacked into a folder whose name is not ASCII: --version, the Stories
#     screen listing the shipped story and The Fen Road (the story file the release
#     carries in data\stories), the shipped story chosen there, its main menu in the
#     shipped art, New Game to the first dialogue, the openings played to the town, and
#     a save that lands in the unpacked data folder's saves/;
#   - vellmoor-publish.exe of the zip, under Wine (no compiler anywhere), publishes a
#     copy of the shipped story: its story file, its web zip and its Windows zip; the
#     Windows zip, unpacked, plays to the first dialogue;
#   - the installer, silent (/S): the game installed per user with its Start-menu entry,
#     started from there on the Stories screen, The Fen Road chosen there played to its
#     first dialogue, Escape on its main menu back to the Stories screen, its saves in
#     %APPDATA%\Vellmoor; a story file opened as a
#     document (the .vellmoor type it registers) plays in it; the silent uninstaller
#     removes the program and the type and keeps the saves.
# Also prints how long the game takes from exec to its first frame (the Stories screen)
# under Wine against the Linux build (build/vellmoor) with the same two stories on the
# same display: a ratio, measured here.
# Expects tools/build-windows.sh to have made dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
version=$(sed -n 's/^project(Vellmoor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
zip=$root/dist/vellmoor-$version-windows-x64.zip
setup=$root/dist/vellmoor-$version-windows-x64-setup.exe
[ -f "$zip" ] && [ -f "$setup" ] || { echo "run tools/build-windows.sh first" >&2; exit 1; }
# The release publishes web zips with the browser runtime it carries.
# (the listing is read whole: grep -q would end the pipe early, which pipefail takes for
# unzip failing)
grep -qx 'Vellmoor/runtimes/web/index.html' <<< "$(unzip -Z1 "$zip")" ||
  { echo "the release carries no browser runtime: run tools/build-web.sh, then tools/build-windows.sh" >&2; exit 1; }
source tools/cross/common.sh
cross_install_packages wine wine64 unzip bc xvfb xdotool imagemagick

work=$(mktemp -d)
xvfb=""
cleanup() {
  wineserver -k 2> /dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2> /dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "windows test: $*" >&2; [ ! -f "$work/shot.png" ] || cp "$work/shot.png" "$root/dist/windows-test-failure.png"; exit 1; }
passed=0
ok() { echo "ok: $*"; passed=$((passed + 1)); }

# A private display: only the built-in fonts, as on a machine without X fonts.
width=1280 height=720
for n in $(seq 90 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 "${width}x${height}x24" -fp built-ins -nolisten tcp -noreset > /dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
  if kill -0 "$xvfb" 2> /dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then export DISPLAY=":$n"; break; fi
  xvfb=""
done
[ -n "$xvfb" ] || fail "Xvfb did not start"

# A fresh Wine prefix, without the .NET and HTML engines (nothing to download).
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wineboot -i > /dev/null 2>&1 || true
wineserver -w
winhome=$(winepath -u 'C:\users' 2> /dev/null)/$(whoami)
appdata=$winhome/AppData/Roaming

# The references: what each screen of the shipped game and of The Fen Road shows, at
# the screen's size.
fen=stories/fen-road
refs=$work/refs
mkdir -p "$refs"
for menu in MainMenu Dialogue GameMenu SaveMenu; do
  convert "data/images/$menu.jpg" -resize "${width}x${height}!" "$refs/$menu.png"
done
# The Fen Road's apart, and by the left half of the screen alone (where a dialogue
# shows its text; the speaker on the right would draw its dialogue nearer its menu).
fen_refs=$work/fen-refs
half="$((width / 2))x${height}+0+0"
mkdir -p "$fen_refs"
for menu in MainMenu Dialogue; do
  convert "$fen/images/$menu.jpg" -resize "${width}x${height}!" -crop "$half" +repage "$fen_refs/Fen$menu.png"
done
convert "$refs/MainMenu.png" -resize 320x180! "$work/small-MainMenu.png"
convert -size 320x180 xc:black "$work/small-black.png"
# The Stories screen is mostly its page's colour (render/StoriesPainter.h).
page=(228 214 180)
convert -size 320x180 "xc:rgb(${page[0]},${page[1]},${page[2]})" "$work/small-Stories.png"
convert data/images/sky.jpg -resize "${width}x${height}!" \( data/images/Town.png -resize "${width}x${height}!" \) \
  -composite "$refs/Town.png"

# Which shipped screen the display shows: the reference nearest to a screenshot.
# Those of The Fen Road with `screen "$fen_refs" "$half"`: only the part $2 of the
# screenshot is compared.
screen() {
  import -window root "$work/shot.png" 2> /dev/null || { echo none; return; }
  local best=none best_error=2 ref error shot=$work/shot.png
  if [ -n "${2:-}" ]; then
    shot=$work/shot-part.png
    convert "$work/shot.png" -crop "$2" +repage "$shot"
  fi
  for ref in "${1:-$refs}"/*.png; do
    error=$(compare -metric RMSE "$shot" "$ref" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
    if [ -n "$error" ] && awk -v e="$error" -v b="$best_error" 'BEGIN { exit !(e < b) }'; then
      best=$(basename "$ref" .png) best_error=$error
    fi
  done
  echo "$best"
}
# Waits up to $2 seconds (default 30) until the display shows screen $1 (of the
# references $3 by the part $4, as screen() takes them).
wait_for_screen() {
  local deadline=$((SECONDS + ${2:-30}))
  while [ $SECONDS -lt $deadline ]; do
    [ "$(screen "${3:-}" "${4:-}")" = "$1" ] && return 0
    sleep 0.3
  done
  return 1
}
# Waits up to $1 seconds until the first screen ($3: MainMenu or Stories) is drawn,
# and prints the seconds since $2 (a `date +%s.%N`): a quick poll against small copies
# of that screen and of a black screen only, so the figure is not hidden behind the
# slower screen() above.
first_frame_after() {
  local deadline=$((SECONDS + $1)) start=$2 first=$3 menu black
  while [ $SECONDS -lt $deadline ]; do
    if import -window root -resize 320x180! "$work/small.png" 2> /dev/null; then
      menu=$(compare -metric RMSE "$work/small.png" "$work/small-$first.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
      black=$(compare -metric RMSE "$work/small.png" "$work/small-black.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p')
      if [ -n "$menu" ] && [ -n "$black" ] && awk -v m="$menu" -v b="$black" 'BEGIN { exit !(m < b) }'; then
        echo "$(date +%s.%N) - $start" | bc
        return 0
      fi
    fi
    sleep 0.05
  done
  return 1
}
# Waits up to $1 seconds (default 60) for a window named $2 (default Vellmoor).
wait_for_window() {
  local deadline=$((SECONDS + ${1:-60}))
  while [ $SECONDS -lt $deadline ]; do
    xdotool search --name "^${2:-Vellmoor}\$" > /dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
# Clicks the middle of the button with target $2 in menu $1 of the story folder $3
# (default data; six-line records: left, top, right, bottom as fractions of the
# surface, which is 25 pixels taller than the screen, then the target).
click_button() {
  local at
  at=$(tr -d '\r' < "${3:-data}/txts/$1.txt" | awk -v t="$2" -v w="$width" -v h="$((height + 25))" '
    { f[NR % 6] = $0 } NR % 6 == 5 && $0 == t { printf "%d %d\n", (f[1] + f[3]) / 2 * w, (f[2] + f[4]) / 2 * h; exit }')
  [ -n "$at" ] || fail "no button $2 in $1"
  # shellcheck disable=SC2086
  xdotool mousemove $at sleep 0.2 click 1
}
# The Stories screen as the game lays it out for the screen's size (LayOutStories and
# RowParts in menus/StoriesScreen.cpp, four rows): "left top right bottom" of row $1,
# of its picture (story_part $1 picture) or of its title (story_part $1 title).
story_row() {
  local mx=$((width / 20)) top=$((height * 15 / 100)) rows=$((height * 68 / 100 / 4)) gap=$((height / 100))
  [ "$gap" -ge 2 ] || gap=2
  echo "$mx $((top + $1 * rows)) $((width - mx)) $((top + ($1 + 1) * rows - gap))"
}
story_part() {
  local l t r b pad inner
  read -r l t r b <<< "$(story_row "$1")"
  pad=$(((b - t) / 10))
  [ "$pad" -ge 2 ] || pad=2
  inner=$((b - t - 2 * pad))
  case $2 in
    picture) echo "$((l + pad)) $((t + pad)) $((l + pad + inner * 16 / 9)) $((t + pad + inner))" ;;
    title) echo "$((l + pad + inner * 16 / 9 + 2 * pad)) $((t + pad)) $((r - pad)) $((t + pad + inner * 40 / 100))" ;;
  esac
}
# ImageMagick's crop geometry of "left top right bottom".
geometry() { local l t r b; read -r l t r b <<< "$1"; echo "$((r - l))x$((b - t))+$l+$t"; }
# The pixels of the last screenshot in "left top right bottom" that are near black (each
# channel at most 90), as the native tests count a text's ink.
dark_pixels() {
  convert "$work/shot.png" -crop "$(geometry "$1")" +repage \
    -fx '(r <= 90/255 && g <= 90/255 && b <= 90/255)' -format '%[fx:round(mean * w * h)]' info:
}
# How far the picture of row $1 in the last screenshot is from $2 (RMSE, 0 to 1).
row_picture_error() {
  local area
  area=$(story_part "$1" picture)
  convert "$2" -resize "$(geometry "$area" | cut -d+ -f1)!" "$work/want.png"
  convert "$work/shot.png" -crop "$(geometry "$area")" +repage "$work/got.png"
  compare -metric RMSE "$work/got.png" "$work/want.png" null: 2>&1 | sed -n 's/.*(\([0-9.e-]*\)).*/\1/p'
}
# Whether the display shows the Stories screen with the shipped story in its first row
# and The Fen Road in its second, each with its main menu's picture and a title, and
# nothing in the third row.
two_stories_listed() {
  import -window root "$work/shot.png" 2> /dev/null || return 1
  local corner shipped_own shipped_other fen_own fen_other
  corner=$(convert "$work/shot.png" -format '%[fx:int(255*p{4,4}.r)] %[fx:int(255*p{4,4}.g)] %[fx:int(255*p{4,4}.b)]' info:)
  awk -v c="$corner" -v p="${page[*]}" 'BEGIN { split(c, a); split(p, b); for (i = 1; i <= 3; i++) if (a[i] - b[i] > 8 || b[i] - a[i] > 8) exit 1 }' ||
    return 1
  shipped_own=$(row_picture_error 0 data/images/MainMenu.jpg)
  shipped_other=$(row_picture_error 0 "$fen/images/MainMenu.jpg")
  fen_own=$(row_picture_error 1 "$fen/images/MainMenu.jpg")
  fen_other=$(row_picture_error 1 data/images/MainMenu.jpg)
  awk -v a="$shipped_own" -v b="$shipped_other" -v c="$fen_own" -v d="$fen_other" \
    'BEGIN { exit !(a != "" && c != "" && a < 0.15 && c < 0.15 && a < b && c < d) }' || return 1
  [ "$(dark_pixels "$(story_part 0 title)")" -gt 20 ] && [ "$(dark_pixels "$(story_part 1 title)")" -gt 20 ] || return 1
  local l t r b
  read -r l t r b <<< "$(story_row 2)"
  [ "$(dark_pixels "$((l + 8)) $((t + 8)) $((r - 8)) $((b - 8))")" -eq 0 ]
}
# Waits up to $1 seconds for two_stories_listed.
wait_for_two_stories() {
  local deadline=$((SECONDS + $1))
  while [ $SECONDS -lt $deadline ]; do
    two_stories_listed && return 0
    sleep 0.3
  done
  return 1
}
# Clicks the middle of row $1 of the Stories screen, which plays that story.
choose_story() {
  local l t r b
  read -r l t r b <<< "$(story_row "$1")"
  xdotool mousemove $(((l + r) / 2 + 3)) $(((t + b) / 2 + 3)) sleep 0.2 mousemove $(((l + r) / 2)) $(((t + b) / 2)) click 1
}
stop_game() {
  wineserver -k 2> /dev/null || true
  wineserver -w 2> /dev/null || true
}

# --- the zip, unpacked into a folder named in three languages
unpacked="$work/Spiele – Vellmøør 城镇"
mkdir -p "$unpacked"
unzip -q "$zip" -d "$unpacked"
game="$unpacked/Vellmoor/vellmoor.exe"
[ -f "$game" ] && [ -f "$unpacked/Vellmoor/data/fonts/Hamlet-Tertia18.otf" ] || fail "the zip lacks the game or its fonts"
fen_file=data/stories/The-Fen-Road-1.0.vellmoor  # as stories/CMakeLists.txt publishes it
for f in README.md LICENSE CREDITS.md vellmoor-lint.exe vellmoor-playtest.exe vellmoor-new.exe vellmoor-publish.exe \
         data/fonts/LICENSE-dejavu.txt "$fen_file"; do
  [ -f "$unpacked/Vellmoor/$f" ] || fail "the zip lacks Vellmoor/$f"
done
said=$(wine "$game" --version 2> /dev/null | tr -d '\r')
[ "$said" = "vellmoor $version" ] || fail "--version said \"$said\""
ok "--version: $said"
(cd "$unpacked/Vellmoor" && wine vellmoor-lint.exe --strict data > "$work/lint.txt" 2>&1) ||
  { cat "$work/lint.txt"; fail "vellmoor-lint found problems in the shipped data"; }
ok "vellmoor-lint.exe passes the shipped data"

# Started from an unrelated folder: the game finds its data beside itself, and the
# story file in its data\stories, so it starts on the Stories screen.
start=$(date +%s.%N)
(cd "$work" && wine "$game" > "$work/game.log" 2>&1 &)
wine_first_frame=$(first_frame_after 120 "$start" Stories) || fail "the game drew no Stories screen"
wait_for_two_stories 60 || fail "the Stories screen does not list the shipped story and The Fen Road (it shows $(screen))"
ok "the game starts on the Stories screen, listing the shipped story and The Fen Road"
choose_story 0
wait_for_screen MainMenu 60 || fail "the shipped story chosen shows no main menu (it shows $(screen))"
ok "the shipped story chosen there shows its main menu in the shipped art"
click_button MainMenu NewGame
wait_for_screen Dialogue 30 || fail "New Game did not reach the first dialogue (the screen shows $(screen))"
ok "New Game reaches the first dialogue"
# Answers every question with its first answer until the openings end in the town.
for _ in $(seq 80); do
  [ "$(screen)" = Town ] && break
  xdotool key 1 sleep 0.3 key space sleep 0.3
done
wait_for_screen Town 5 || fail "the opening dialogues did not end in the town (the screen shows $(screen))"
xdotool key Escape
wait_for_screen GameMenu 10 || fail "Escape in the town did not open the pause menu"
click_button GameMenu SaveMenu
wait_for_screen SaveMenu 10 || fail "no save menu"
click_button SaveMenu Save1
slot="$unpacked/Vellmoor/data/saves/SaveSlot1.txt"
for _ in $(seq 50); do [ -s "$slot" ] && break; sleep 0.2; done
[ -s "$slot" ] || fail "the save did not land in the unpacked data folder's saves/"
[ ! -e "$appdata/Vellmoor/saves" ] || fail "an unpacked game saved into %APPDATA%"
ok "a save of the unpacked game lands in its own data\\saves\\"
stop_game

# --- a story published on Windows, with the release's own vellmoor-publish.exe
story="$work/My Story"
mkdir -p "$story"
(cd data && tar --exclude=./saves -cf - .) | (cd "$story" && tar -xf -)
published=$work/published
(cd "$unpacked/Vellmoor" && wine vellmoor-publish.exe "$(winepath -w "$story")" --out "$(winepath -w "$published")") \
  > "$work/publish.txt" 2>&1 || { cat "$work/publish.txt"; fail "vellmoor-publish.exe failed"; }
name=$(sed -n 's/^title=//p' data/txts/Story.txt | tr -d '\r')-$(sed -n 's/^version=//p' data/txts/Story.txt | tr -d '\r')
for f in "$name.vellmoor" "$name-web.zip" "$name-windows.zip"; do
  [ -s "$published/$f" ] || { cat "$work/publish.txt"; fail "vellmoor-publish.exe wrote no $f"; }
done
unzip -l "$published/$name-web.zip" | grep -q ' index.html$' || fail "the published web zip has no index.html at its root"
ok "vellmoor-publish.exe publishes the story file, the web zip and the Windows zip ($(ls "$published" | tr '\n' ' '))"
mkdir -p "$work/friend"
unzip -q "$published/$name-windows.zip" -d "$work/friend"
(cd "$work" && wine "$work/friend/$name/vellmoor.exe" > "$work/friend.log" 2>&1 &)
wait_for_screen MainMenu 60 || fail "the published Windows zip shows no main menu (it shows $(screen))"
click_button MainMenu NewGame
wait_for_screen Dialogue 30 || fail "the published Windows zip did not reach the first dialogue (it shows $(screen))"
ok "the published Windows zip, unpacked, plays to the first dialogue"
stop_game

# --- the installer, silent, for this user
wine "$setup" /S > /dev/null 2>&1
wineserver -w
installed=$winhome/AppData/Local/Programs/Vellmoor
[ -f "$installed/vellmoor.exe" ] && [ -f "$installed/uninstall.exe" ] || fail "the installer put no game in $installed"
for f in vellmoor-lint.exe vellmoor-playtest.exe vellmoor-new.exe vellmoor-publish.exe runtimes/web/index.html "$fen_file"; do
    [ -f "$installed/$f" ] || fail "the installer left out $f, which the zip has"
done
shortcut="$appdata/Microsoft/Windows/Start Menu/Programs/Vellmoor.lnk"
[ -f "$shortcut" ] || fail "no Start-menu entry"
ok "the installer installs silently, with a Start-menu entry"
# The shortcut starts the game in its own folder: the Stories screen, where The Fen
# Road plays to its first dialogue; Escape on its main menu goes back to the screen.
(cd "$installed" && wine vellmoor.exe > "$work/installed.log" 2>&1 &)
wait_for_window 60 || fail "the installed game's window did not appear"
wait_for_two_stories 60 || fail "the installed game does not start on the Stories screen with both stories"
ok "the installed game starts on the Stories screen with both stories"
choose_story 1
wait_for_window 60 "The Fen Road" || fail "The Fen Road chosen: no window named after it"
wait_for_screen FenMainMenu 60 "$fen_refs" "$half" || fail "The Fen Road chosen shows no main menu of its own"
xdotool key Escape
wait_for_two_stories 60 || fail "Escape on The Fen Road's main menu did not go back to the Stories screen"
ok "Escape on The Fen Road's main menu goes back to the Stories screen"
choose_story 1
wait_for_screen FenMainMenu 60 "$fen_refs" "$half" || fail "The Fen Road chosen again shows no main menu"
click_button MainMenu NewGame "$fen"
wait_for_screen FenDialogue 30 "$fen_refs" "$half" || fail "The Fen Road's New Game did not reach its first dialogue"
ok "The Fen Road plays from the installed release to its first dialogue"
stop_game
# A story file opened as a document: Windows finds the game through the type the
# installer registered for this user. Wine does not read this user's types when it
# opens a document, so the command registered is run as Windows would run it.
wine reg query 'HKCU\Software\Classes\.vellmoor' /ve 2> /dev/null | tr -d '\r' | grep -q 'io.github.vellmoor.Vellmoor.Story' ||
  fail "the installer registered no .vellmoor type for this user"
command=$(wine reg query 'HKCU\Software\Classes\io.github.vellmoor.Vellmoor.Story\shell\open\command' /ve 2> /dev/null |
  tr -d '\r' | sed -n 's/.*REG_SZ[[:space:]]*//p')
opener=$(sed -n 's/^"\([^"]*\)" "%1"$/\1/p' <<< "$command")
[ -n "$opener" ] && [ "$(winepath -u "$opener" 2> /dev/null)" -ef "$installed/vellmoor.exe" ] ||
  fail "the story files' type opens them with \"$command\", not the installed game"
(cd "$work" && wine "$opener" "$(winepath -w "$published/$name.vellmoor")" > "$work/opened.log" 2>&1 &)
wait_for_screen MainMenu 60 || fail "a story file opened as a document shows no main menu (it shows $(screen))"
click_button MainMenu NewGame
wait_for_screen Dialogue 30 || fail "the story file opened as a document did not reach its first dialogue"
ok "a story file opened as a document plays in the installed game"
stop_game
# Saves of the installed game go to %APPDATA%\Vellmoor; the uninstaller keeps them.
mkdir -p "$appdata/Vellmoor/saves"
echo kept > "$appdata/Vellmoor/saves/SaveSlot3.txt"
wine "$installed/uninstall.exe" /S > /dev/null 2>&1
wineserver -w
for _ in $(seq 50); do [ -e "$installed/vellmoor.exe" ] || break; sleep 0.2; done
[ ! -e "$installed/vellmoor.exe" ] && [ ! -e "$installed/data" ] || fail "the uninstaller left the game"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu entry"
! wine reg query 'HKCU\Software\Classes\.vellmoor' > /dev/null 2>&1 || fail "the uninstaller left the .vellmoor type"
! wine reg query 'HKCU\Software\Classes\io.github.vellmoor.Vellmoor.Story' > /dev/null 2>&1 ||
  fail "the uninstaller left the story files' type"
[ -f "$appdata/Vellmoor/saves/SaveSlot3.txt" ] || fail "the uninstaller removed the player's saves"
ok "the uninstaller removes the game and the story files' type, and keeps the saves"

# --- exec to first frame: the Linux build on the same display, for the ratio, with
# The Fen Road in the player's library so that it too starts on the Stories screen
if [ -x build/vellmoor ]; then
  mkdir -p "$work/share/vellmoor/stories"
  cp "$unpacked/Vellmoor/$fen_file" "$work/share/vellmoor/stories/"
  start=$(date +%s.%N)
  (cd "$root/data" && XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/share SDL_AUDIODRIVER=dummy \
    exec "$root/build/vellmoor") > /dev/null 2>&1 &
  linux_game=$!
  if linux_first_frame=$(first_frame_after 30 "$start" Stories); then
    printf 'exec to first frame: Wine %.2f s, Linux %.2f s, ratio %.1f\n' "$wine_first_frame" \
      "$linux_first_frame" "$(echo "$wine_first_frame / $linux_first_frame" | bc -l)"
  fi
  kill "$linux_game" 2> /dev/null || true
  wait "$linux_game" 2> /dev/null || true
fi
echo "$passed passed, 0 failed"
