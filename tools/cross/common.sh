# shellcheck shell=bash
# Shared steps of the cross builds (sourced by build-libs.sh): Debian packages through
# apt, Debian's source packages through `apt-get source`, and a cache of the built
# libraries keyed by the versions of their sources. Every target's library build uses
# these; only the configure options differ.

source "$(dirname "${BASH_SOURCE[0]}")/../packages.sh"

cross_apt() { vellmoor_apt "$@"; }
cross_install_packages() { vellmoor_install_packages "$@"; }

# The deb-src lines for the machine's archive: one for each deb entry, whether it is
# written on one line (sources.list, *.list) or in deb822 stanzas (*.sources, the only
# form a fresh Debian 12 image has). Prints nothing when there is no deb entry at all.
# CROSS_APT_ETC names apt's folder (a test gives it a folder of its own).
cross_source_lines() {
  local etc=${CROSS_APT_ETC:-/etc/apt} f
  for f in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    case "$f" in */vellmoor-deb-src.list) continue ;; esac
    sed -n 's/^[[:space:]]*deb[[:space:]]\{1,\}\(.*[^[:space:]]\)[[:space:]]*$/deb-src \1/p' "$f"
  done
  for f in "$etc"/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # Each deb822 stanza of type deb that is not switched off: one deb-src line per suite.
    awk '
      /^[ \t]*#/        { next }
      /^Types:/          { deb = ($0 ~ /[ \t]deb([ \t]|$)/) }
      /^Enabled:/        { off = ($2 ~ /^(no|false|0)$/) }
      /^URIs:/           { uri = $2 }
      /^Suites:/         { $1 = ""; suites = $0 }
      /^Components:/     { $1 = ""; comps = $0 }
      /^Signed-By:/      { key = $2 }
      /^[ \t]*$/         { flush() }
      END                { flush() }
      function flush(  n, s, i) {
        if (deb && !off && uri != "" && suites != "") {
          n = split(suites, s, " ")
          for (i = 1; i <= n; i++)
            printf "deb-src %s%s %s%s\n", (key != "" ? "[signed-by=" key "] " : ""), uri, s[i], comps
        }
        deb = 0; off = 0; uri = ""; suites = ""; comps = ""; key = ""
      }' "$f"
  done
}

cross_has_sources() {
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package: libsdl2$'
}

# Lets apt see source packages: a deb-src entry for the same archive and suites as the
# machine's deb entries, then a fresh package list. Says what it adds, and fails with a
# message when the machine has no deb entry to copy or apt still finds no sources.
cross_enable_sources() {
  cross_has_sources && return 0
  local sudo="" etc=${CROSS_APT_ETC:-/etc/apt} lines
  local list=$etc/sources.list.d/vellmoor-deb-src.list
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  lines=$(cross_source_lines | sort -u)
  if [ -z "$lines" ]; then
    echo "error: apt has no source packages, and no deb entry was found to copy as a deb-src" \
         "entry (looked in $etc/sources.list, $etc/sources.list.d/*.list and *.sources)" >&2
    return 1
  fi
  echo "Adding source entries for apt ($list):" >&2
  printf '  %s\n' "$lines" >&2
  printf '%s\n' "$lines" | $sudo tee "$list.new" > /dev/null
  $sudo mv "$list.new" "$list"
  cross_apt update -q
  cross_has_sources || {
    echo "error: apt still finds no source package libsdl2 after adding $list" >&2
    return 1
  }
}

# The version of a source package that `apt-get source` would fetch.
cross_source_version() {
  apt-cache showsrc "$1" | awk '/^Version:/ { print $2; exit }'
}

# Fetches and unpacks source package $1 into folder $2 (no signature check needed:
# apt verified the archive's index); prints the unpacked folder.
cross_fetch_source() {
  local package=$1 into=$2
  mkdir -p "$into"
  (cd "$into" && apt-get source -q --download-only "$package" > /dev/null &&
     dpkg-source --no-check -x "$(ls -t ./*.dsc | head -n 1)" > /dev/null)
  find "$into" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# The project's cache: VELLMOOR_CACHE, else vellmoor/ in the user's cache folder.
cross_cache_root() {
  echo "${VELLMOOR_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vellmoor}"
}

# The cache folder for a target's libraries: the project's cache, one subfolder per
# set of source versions, so a new Debian upload builds afresh and an old one is kept.
# One look-up for all the packages: each apt-cache call reads every source list.
cross_cache_folder() {
  local target=$1; shift
  local key hash
  key=$(apt-cache showsrc "$@" | awk '/^Package:/ { p = $2 } /^Version:/ && !(p in seen) { seen[p]; print p "=" $2 }' | sort)
  hash=$(printf '%s' "$key" | sha256sum | cut -c1-16)
  echo "$(cross_cache_root)/cross/$target-$hash"
}

# SDL2_image 2.6.3's installed CMake configuration asks for the JPEG and PNG packages
# even when it was built with its own stb decoders, so an application's find_package
# fails. With the stb backend nothing of them is linked: skip those two lookups then.
cross_patch_sdl2_image_config() {
  local config=$1/lib/cmake/SDL2_image/SDL2_imageConfig.cmake
  [ -f "$config" ] || { echo "no $config to patch" >&2; return 1; }
  sed -i -E 's/^if\(SDL2IMAGE_(JPG|PNG) AND NOT SDL2IMAGE_VENDORED AND/if(SDL2IMAGE_\1 AND NOT SDL2IMAGE_VENDORED AND NOT SDL2IMAGE_BACKEND_STB AND/' "$config"
}

# PhysicsFS 3.0 installs its library and header but no CMake package: one is written
# beside the others (PhysFS::physfs-static, with the Windows libraries it calls).
cross_write_physfs_config() {
  local prefix=$1 target=$2 libs=""
  [ -f "$prefix/lib/libphysfs.a" ] || { echo "no $prefix/lib/libphysfs.a" >&2; return 1; }
  [ "$target" != windows ] || libs="userenv;shell32"
  mkdir -p "$prefix/lib/cmake/PhysFS"
  cat > "$prefix/lib/cmake/PhysFS/PhysFSConfig.cmake" <<EOF_CONFIG
# Written by tools/cross/build-libs.sh: PhysicsFS 3.0 installs no package of its own.
get_filename_component(_physfs_prefix "\${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET PhysFS::physfs-static)
  add_library(PhysFS::physfs-static STATIC IMPORTED)
  set_target_properties(PhysFS::physfs-static PROPERTIES
    IMPORTED_LOCATION "\${_physfs_prefix}/lib/libphysfs.a"
    INTERFACE_INCLUDE_DIRECTORIES "\${_physfs_prefix}/include"
    INTERFACE_LINK_LIBRARIES "$libs")
endif()
unset(_physfs_prefix)
EOF_CONFIG
}

# Configures, builds and installs one CMake project with the target's options.
cross_cmake_install() {
  local source=$1 build=$2 prefix=$3; shift 3
  cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF "$@" > "$build.log" 2>&1 ||
    { tail -n 40 "$build.log"; return 1; }
  cmake --build "$build" -j"${CROSS_JOBS:-2}" >> "$build.log" 2>&1 &&
    cmake --install "$build" >> "$build.log" 2>&1 ||
    { tail -n 40 "$build.log"; return 1; }
}

# What emcc runs with, for the browser target: Debian's Node.js modules (for a Node.js
# that is not Debian's), Debian's own Python whatever comes first on PATH (emcc runs
# once per file), and no sanity check of the toolchain on every call (Debian's cache is
# read-only, so emcc cannot remember that the check passed, and it costs seconds).
cross_web_environment() {
  export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
  [ ! -x /usr/bin/python3 ] || export EMSDK_PYTHON="${EMSDK_PYTHON:-/usr/bin/python3}"
  export EMCC_SKIP_SANITY_CHECK=1
}

# Configures the game in BUILD for a cross target: TOOLCHAIN, the libraries in PREFIX,
# a Release build with Ninja, through ccache where there is one; more CMake options
# may follow. What CMake says goes to BUILD/configure.log, shown when it fails.
cross_configure() {
  local build=$1 toolchain=$2 prefix=$3
  shift 3
  local launcher=()
  if command -v ccache > /dev/null; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    # Paths relative to the checkout, so that another clone's build finds them.
    export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
  fi
  mkdir -p "$build"
  # CMake keeps the paths of the libraries it found in its cache: a build that found
  # another set (before a new Debian upload, or other build options) would go on
  # linking that one, so it is configured afresh.
  if [ -f "$build/CMakeCache.txt" ] &&
     grep -v -F "$prefix" "$build/CMakeCache.txt" | grep -q -F "$(cross_cache_root)/cross/"; then
    echo "$build found another set of libraries than $prefix: configuring it afresh" >&2
    rm -f "$build/CMakeCache.txt"
  fi
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DVELLMOOR_CROSS_PREFIX="$prefix" "${launcher[@]}" "$@" > "$build/configure.log" ||
    { cat "$build/configure.log"; exit 1; }
}
