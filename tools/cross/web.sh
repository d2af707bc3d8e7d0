# The browser target of build-libs.sh (sourced by it): WebAssembly through Debian's
# emscripten. Pictures come through stb_image and Ogg through stb_vorbis, both inside
# the SDL libraries' own sources, so the browser needs no libogg or libvorbis.

web_sources=(freetype libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

# Everything emcc runs with: Debian's Node.js modules (for a Node.js that is not
# Debian's), and no sanity check of the toolchain on every call (Debian's cache is
# read-only, so emcc cannot remember that the check passed, and it costs seconds).
web_environment() {
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  export EMCC_SKIP_SANITY_CHECK=1
}

web_toolchain() {
  cross_install_packages emscripten cmake ninja-build pkg-config dpkg-dev
  web_environment
}

# The same options as for Windows: static, no vendored code, stb decoders, no HarfBuzz.
web_options() { windows_options "$1"; }

build_web() {
  local prefix=$1 work=$2 p src
  local toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
  for p in "${web_sources[@]}"; do
    echo "-- $p $(cross_source_version "$p")"
    src=$(cross_fetch_source "$p" "$work/$p")
    # shellcheck disable=SC2046
    cross_cmake_install "$src" "$work/$p-build" "$prefix" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_FIND_ROOT_PATH="$prefix" $(web_options "$p")
  done
}
