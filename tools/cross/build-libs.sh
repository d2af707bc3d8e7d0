#!/usr/bin/env bash
# Builds the libraries the game needs for another target from Debian's source
# packages, and prints the folder they are installed in:
#   tools/cross/build-libs.sh windows     64-bit Windows, with MinGW-w64
#   tools/cross/build-libs.sh web         the browser (WebAssembly), with emscripten
# The toolchain comes through apt. The libraries are cached under the user's cache
# folder (VELLMOOR_CACHE, else ~/.cache/vellmoor), keyed by the versions of their
# sources, so a second run only prints it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/common.sh"

target=${1:-}
case "$target" in
  windows|web) ;;
  *) echo "usage: $0 windows|web" >&2; exit 2 ;;
esac

# The source packages, in build order (each after those it needs).
sources=(freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf libogg libvorbis)

windows_toolchain() {
  cross_install_packages mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    cmake ninja-build pkg-config dpkg-dev googletest
}

# What each library is built with for Windows: static, no vendored code (Debian strips
# external/), pictures through stb_image, Ogg through stb_vorbis, text without HarfBuzz.
windows_options() {
  case "$1" in
    freetype) echo -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
                   -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    libsdl2) echo -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF ;;
    libsdl2-image) echo -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
                        -DSDL2IMAGE_BACKEND_WIC=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
                        -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF \
                        -DSDL2IMAGE_TESTS=OFF ;;
    libsdl2-mixer) echo -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_OPUS=OFF \
                        -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF \
                        -DSDL2MIXER_MP3=OFF -DSDL2MIXER_SAMPLES=OFF ;;
    libsdl2-ttf) echo -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF ;;
    libogg|libvorbis) echo -DBUILD_TESTING=OFF ;;
  esac
}

# Builds each source package with a toolchain file and the options that a function
# (windows_options, web_options) gives for it.
build_sources() {
  local toolchain=$1 options=$2 prefix=$3 work=$4 p src
  for p in "${sources[@]}"; do
    echo "-- $p $(cross_source_version "$p")"
    src=$(cross_fetch_source "$p" "$work/$p")
    # shellcheck disable=SC2046
    cross_cmake_install "$src" "$work/$p-build" "$prefix" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DVELLMOOR_CROSS_PREFIX="$prefix" $("$options" "$p")
    [ "$p" != libsdl2-image ] || cross_patch_sdl2_image_config "$prefix"
  done
}

build_windows() {
  local prefix=$1 work=$2 toolchain=$root/cmake/toolchains/mingw-w64.cmake
  build_sources "$toolchain" windows_options "$prefix" "$work"
  # GoogleTest for the test suite, from Debian's googletest package.
  cross_cmake_install /usr/src/googletest "$work/googletest-build" "$prefix" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVELLMOOR_CROSS_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF -Dgtest_disable_pthreads=OFF
}

web_toolchain() {
  cross_install_packages emscripten cmake ninja-build pkg-config dpkg-dev
  cross_web_environment
}

# For the browser, the same as for Windows. libogg's CMake measures its integer types
# by reading the compiled test program, which emscripten's output does not let it do:
# WebAssembly's sizes are given.
web_options() {
  windows_options "$1"
  [ "$1" != libogg ] || echo -DHAVE_INT16_SIZE=TRUE -DINT16_SIZE=2 -DHAVE_UINT16_SIZE=TRUE \
    -DUINT16_SIZE=2 -DHAVE_INT32_SIZE=TRUE -DINT32_SIZE=4 -DHAVE_UINT32_SIZE=TRUE -DUINT32_SIZE=4 \
    -DHAVE_INT64_SIZE=TRUE -DINT64_SIZE=8 -DHAVE_SHORT_SIZE=TRUE -DSHORT_SIZE=2 \
    -DHAVE_INT_SIZE=TRUE -DINT_SIZE=4 -DHAVE_LONG_SIZE=TRUE -DLONG_SIZE=4 \
    -DHAVE_LONG_LONG_SIZE=TRUE -DLONG_LONG_SIZE=8
}

# The browser build has no tests of its own (they run on the desktop): no GoogleTest.
build_web() {
  build_sources "$root/cmake/toolchains/web.cmake" web_options "$1" "$2"
}

"${target}_toolchain" >&2
cross_enable_sources >&2
extra=(googletest)
[ "$target" != web ] || extra=()
prefix=$(cross_cache_folder "$target" "${sources[@]}" "${extra[@]}")
# One build of a set at a time: a second run (another test stage, another checkout)
# waits for the first and then finds the set complete.
mkdir -p "$(dirname "$prefix")"
exec {lock}> "$prefix.lock"
flock "$lock"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
echo "Building the $target libraries into $prefix" >&2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$prefix"
mkdir -p "$prefix"
start=$SECONDS
"build_${target}" "$prefix" "$work" >&2
touch "$prefix/.complete"
echo "Built the $target libraries in $((SECONDS - start)) s" >&2
echo "$prefix"
