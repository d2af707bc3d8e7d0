#!/usr/bin/env bash
# Checks what the build installs and the Debian package made from it: the installed
# files, the menu entry and the AppStream description (validated), the installed
# program's --version, then the package's control fields and file list, and lintian.
# Expects a configured and built build/ (tools/setup.sh). The installed game itself is
# played by the InstalledGame test.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "package test: $*" >&2; exit 1; }
version=$(sed -n 's/^project(Vellmoor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no project version in CMakeLists.txt"

# The installed files. The menu entry, icons and AppStream description share one
# reverse-DNS id; the program and the package are vellmoor.
app_id=io.github.vellmoor.Vellmoor
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > /dev/null
installed=(
  bin/vellmoor bin/vellmoor-lint bin/vellmoor-economy bin/vellmoor-playtest bin/vellmoor-new bin/vellmoor-publish
  share/vellmoor/txts/MainMenu.txt share/vellmoor/stories/The-Fen-Road-1.0.vellmoor
  share/applications/$app_id.desktop share/mime/packages/$app_id.xml
  share/icons/hicolor/48x48/apps/$app_id.png
  share/icons/hicolor/128x128/apps/$app_id.png
  share/icons/hicolor/256x256/apps/$app_id.png
  share/icons/hicolor/scalable/apps/$app_id.svg
  share/metainfo/$app_id.metainfo.xml
  share/man/man6/vellmoor.6 share/man/man6/vellmoor-lint.6 share/man/man6/vellmoor-economy.6
  share/man/man6/vellmoor-playtest.6 share/man/man6/vellmoor-new.6 share/man/man6/vellmoor-publish.6
  share/doc/vellmoor/README.md share/doc/vellmoor/LICENSE share/doc/vellmoor/CREDITS.md
)
for f in "${installed[@]}"; do [ -f "$prefix/$f" ] || fail "not installed: $f"; done
[ ! -e "$prefix/share/vellmoor/saves" ] || fail "the saves folder was installed"
# The story that comes beside the game's own is installed as a story file the
# installed checker reads, strict-clean.
"$prefix/bin/vellmoor-lint" --strict "$prefix/share/vellmoor/stories/The-Fen-Road-1.0.vellmoor" > "$work/lint.log" \
  || { cat "$work/lint.log"; fail "the installed story file does not pass the checker"; }
for size in 48 128 256; do
  file "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png" | grep -q "$size x $size" \
    || fail "the ${size} px icon is not ${size} x ${size}"
done
desktop-file-validate "$prefix/share/applications/$app_id.desktop"
grep -q '^Exec=vellmoor %f$' "$prefix/share/applications/$app_id.desktop" || fail "the menu entry takes no story file"
if command -v update-mime-database > /dev/null; then  # shared-mime-info: a story file is the game's type
  update-mime-database "$prefix/share/mime"
  grep -q '^50:application/x-vellmoor-story:\*\.vellmoor$' "$prefix/share/mime/globs2" \
    || fail "*.vellmoor is not the type application/x-vellmoor-story"
fi
appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml"
[ "$("$prefix/bin/vellmoor" --version)" = "vellmoor $version" ] || fail "wrong --version"
grep -qF -- '\-\-data' "$prefix/share/man/man6/vellmoor.6" || fail "the manual page misses --data"
echo "installed files, menu entry and AppStream description: ok"

# The Debian package.
(cd "$build" && cpack -G DEB > "$work/cpack.log") || { cat "$work/cpack.log"; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$build/vellmoor_${version}_${arch}.deb
[ -f "$deb" ] || fail "no $deb"
field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = vellmoor ] || fail "Package is $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version is $(field Version)"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture is $(field Architecture)"
[ "$(field Section)" = games ] || fail "Section is $(field Section)"
depends=$(field Depends)
for dep in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 \
           libfontconfig1 libphysfs1 fonts-gotico-antiqua fonts-dejavu-core; do
  grep -q "$dep" <<< "$depends" || fail "Depends misses $dep: $depends"
done
dpkg-deb --contents "$deb" | awk '{print $6}' > "$work/contents"
# Debian's layout: the programs in /usr/games and the manual pages compressed.
packaged=("${installed[@]/#bin\//games/}")
packaged=("${packaged[@]/%.6/.6.gz}")
for f in "${packaged[@]}" share/doc/vellmoor/copyright share/doc/vellmoor/changelog.gz; do
  grep -qx "./usr/$f" "$work/contents" || fail "the package misses /usr/$f"
done
! grep -qE "/saves(/|$)" "$work/contents" || fail "the package holds a saves folder"
echo "package $(basename "$deb"): control fields and files ok"
lintian --fail-on error --suppress-tags-from-file /dev/null "$deb"
echo "lintian: no errors"
