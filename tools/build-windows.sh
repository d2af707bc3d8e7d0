#!/usr/bin/env bash
# Builds the Windows release on Debian, from a clean tree, in one command:
#   dist/vellmoor-VERSION-windows-x64.zip        Vellmoor/ with vellmoor.exe, data/ (with
#                                                stories/, the story files that come with
#                                                the game), the tools, the README,
#                                                licences and credits
#   dist/vellmoor-VERSION-windows-x64-setup.exe  the 64-bit installer (per user)
# It installs what it needs through apt, builds the libraries from Debian's source
# packages (cached: tools/cross/build-libs.sh), then the game, the tools and the tests
# (in build-windows/, where `ctest` runs them under Wine).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/cross/common.sh
build=$(realpath -m "${VELLMOOR_WINDOWS_BUILD:-build-windows}")

# Wine runs the tests built here (ctest in the build folder).
cross_install_packages nsis zip wine wine64 fonts-gotico-antiqua fonts-dejavu-core
prefix=$(tools/cross/build-libs.sh windows)

cross_configure "$build" "$PWD/cmake/toolchains/mingw-w64.cmake" "$prefix" -DVELLMOOR_BENCH=OFF
cmake --build "$build" -j"${CROSS_JOBS:-2}"

version=$(sed -n 's/^project(Vellmoor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
release=$build/release
rm -rf "$release"
cmake --install "$build" --prefix "$release/Vellmoor" --strip > /dev/null
# The build publishes the stories of stories/ with its own vellmoor-publish.exe under
# Wine; a release without them would start on the main menu, not the Stories screen.
compgen -G "$release/Vellmoor/data/stories/*.vellmoor" > /dev/null || { echo "error: the release carries no story file in data/stories (is wine installed?)" >&2; exit 1; }

mkdir -p dist
zip=$PWD/dist/vellmoor-$version-windows-x64.zip
setup=$PWD/dist/vellmoor-$version-windows-x64-setup.exe
rm -f "$zip" "$setup"
(cd "$release" && zip -q -r -9 -X "$zip" Vellmoor)
makensis -V2 -DVERSION="$version" -DSTAGE="$release/Vellmoor" -DOUTFILE="$setup" \
  -DICON="$PWD/packaging/windows/vellmoor.ico" packaging/windows/installer.nsi
ls -l "$release/Vellmoor/vellmoor.exe" "$zip" "$setup"
