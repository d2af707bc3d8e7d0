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

# The source packages, in build order (each after those it needs). Their versions
# name the cache folder.
sources=(freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf libogg libvorbis)
# Libraries that need none of the others and that none of them needs: each is added
# to a cache folder that lacks it (one built before it was wanted), and built again
# there when its own version changes, without building the whole set anew.
additions=(libphysfs)

# zlib comes built (libz-mingw-w64-dev, in the MinGW folder): vellmoor-publish deflates
# the zips it writes with it, and FreeType reads compressed fonts with the same one.
windows_toolchain() {
  cross_install_packages mingw-w64 g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    cmake ninja-build pkg-config dpkg-dev googletest libz-mingw-w64-dev
}

# MinGW's static zlib, given by its files: a search would find its DLL's import library.
windows_zlib() {
  echo -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include
}

# What each library is built with for Windows: static, no vendored code (Debian strips
# external/), pictures through stb_image, Ogg through stb_vorbis, text without HarfBuzz.
# FreeType uses MinGW's zlib on Windows, not the copy of zlib it brings: vellmoor-publish
# links that zlib too, and two copies in one program clash. The browser has no zlib of
# Debian's, and no program there deflates: FreeType keeps its own copy.
windows_options() {
  case "$1" in
    freetype) echo -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
                   -DFT_DISABLE_BROTLI=ON
              if [ "$target" = windows ]; then echo -DFT_REQUIRE_ZLIB=ON "$(windows_zlib)"
              else echo -DFT_DISABLE_ZLIB=ON; fi ;;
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
    # Story files are zips: PhysicsFS's other archive kinds stay out, and so do its
    # shared library and test program.
    libphysfs) echo -DPHYSFS_BUILD_SHARED=OFF -DPHYSFS_BUILD_STATIC=ON -DPHYSFS_BUILD_TEST=OFF \
                    -DPHYSFS_ARCHIVE_ZIP=ON -DPHYSFS_ARCHIVE_7Z=OFF -DPHYSFS_ARCHIVE_GRP=OFF \
                    -DPHYSFS_ARCHIVE_WAD=OFF -DPHYSFS_ARCHIVE_HOG=OFF -DPHYSFS_ARCHIVE_MVL=OFF \
                    -DPHYSFS_ARCHIVE_QPAK=OFF -DPHYSFS_ARCHIVE_SLB=OFF -DPHYSFS_ARCHIVE_ISO9660=OFF \
                    -DPHYSFS_ARCHIVE_VDF=OFF -DDOXYGEN_EXECUTABLE=NOTFOUND ;;
  esac
}

# Builds one source package with a toolchain file and the options that a function
# (windows_options, web_options) gives for it.
build_source() {
  local p=$1 toolchain=$2 options=$3 prefix=$4 work=$5 src
  echo "-- $p $(cross_source_version "$p")"
  src=$(cross_fetch_source "$p" "$work/$p")
  # shellcheck disable=SC2046
  cross_cmake_install "$src" "$work/$p-build" "$prefix" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVELLMOOR_CROSS_PREFIX="$prefix" $("$options" "$p")
  [ "$p" != libsdl2-image ] || cross_patch_sdl2_image_config "$prefix"
  [ "$p" != libphysfs ] || cross_write_physfs_config "$prefix" "$target"
}

# Builds each source package of the set.
build_sources() {
  local p
  for p in "${sources[@]}"; do build_source "$p" "$@"; done
}

# The CMake toolchain file of the target.
toolchain_file() {
  case "$target" in
    windows) echo "$root/cmake/toolchains/mingw-w64.cmake" ;;
    web) echo "$root/cmake/toolchains/web.cmake" ;;
  esac
}

build_windows() {
  local prefix=$1 work=$2 toolchain
  toolchain=$(toolchain_file)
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
  build_sources "$(toolchain_file)" web_options "$1" "$2"
}

"${target}_toolchain" >&2
cross_enable_sources >&2
# The Windows set's FreeType is built with MinGW's zlib: its version is part of the key.
extra=(googletest libz-mingw-w64)
[ "$target" != web ] || extra=()
prefix=$(cross_cache_folder "$target" "${sources[@]}" "${extra[@]}")
# One build of a set at a time: a second run (another test stage, another checkout)
# waits for the first and then finds the set complete.
mkdir -p "$(dirname "$prefix")"
exec {lock}> "$prefix.lock"
flock "$lock"
# Each addition is stamped with its version once it is in the folder.
missing=()
for p in "${additions[@]}"; do
  [ -f "$prefix/.added-$p-$(cross_source_version "$p")" ] || missing+=("$p")
done
if [ -f "$prefix/.complete" ] && [ ${#missing[@]} -eq 0 ]; then
  echo "$prefix"
  exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$SECONDS
if [ ! -f "$prefix/.complete" ]; then
  echo "Building the $target libraries into $prefix" >&2
  rm -rf "$prefix"
  mkdir -p "$prefix"
  "build_${target}" "$prefix" "$work" >&2
  touch "$prefix/.complete"
  missing=("${additions[@]}")
fi
options=${target}_options
for p in "${missing[@]}"; do
  echo "Adding $p to the $target libraries in $prefix" >&2
  rm -f "$prefix/.added-$p-"*
  build_source "$p" "$(toolchain_file)" "$options" "$prefix" "$work" >&2
  touch "$prefix/.added-$p-$(cross_source_version "$p")"
done
echo "Built the $target libraries in $((SECONDS - start)) s" >&2
echo "$prefix"
