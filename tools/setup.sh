#!/usr/bin/env bash
# Brings a fresh Debian machine to a built game: installs the Debian packages that are
# missing (by name, through apt), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
started=$SECONDS

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev libvorbis-dev libphysfs-dev zlib1g-dev
  fonts-dejavu-core fonts-gotico-antiqua
  googletest libgtest-dev libbenchmark-dev
  xvfb xfonts-base xdotool x11-apps x11-utils imagemagick graphviz
  clang libclang-rt-14-dev
  python3-pil python3-numpy fonts-ebgaramond gnuplot-nox
  desktop-file-utils appstream lintian dpkg-dev file ccache
)

source tools/packages.sh
source tools/stages.sh
trap - EXIT
vellmoor_install_packages "${packages[@]}"

# shellcheck disable=SC2046
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo $(ccache_launcher)
cmake --build build -j"$(nproc)"
# How long set-up took, for the test command's total.
echo $((SECONDS - started)) > build/setup-seconds
echo "== set-up done in $(minutes $((SECONDS - started))) min"
