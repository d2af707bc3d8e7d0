#!/usr/bin/env bash
# Brings a fresh Debian machine to a built game: installs the Debian packages that are
# missing (by name, through apt), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfontconfig-dev libvorbis-dev
  fonts-dejavu-core fonts-gotico-antiqua
  googletest libgtest-dev libbenchmark-dev
  xvfb xfonts-base xdotool x11-apps x11-utils imagemagick graphviz
  clang libclang-rt-14-dev
  python3-pil python3-numpy fonts-ebgaramond gnuplot-nox
  desktop-file-utils appstream lintian dpkg-dev file
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  # Waits for another apt (a cross build's, say) rather than failing on its lock.
  $sudo apt-get -o DPkg::Lock::Timeout=1200 update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=1200 install -y -q \
    --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
