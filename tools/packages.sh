# shellcheck shell=bash
# Debian packages through apt, for every script in tools/ that needs some (sourced):
# as root, or through sudo for another user. Says which packages it installs, and waits
# for another apt to finish rather than failing on its lock.

# Runs apt-get as root. sudo drops the caller's environment, so the frontend setting
# goes through env.
vellmoor_apt() {
  local as_root=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo > /dev/null || {
      echo "error: installing packages needs root; run this as root or install sudo" >&2
      return 1
    }
    as_root=(sudo)
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout=1200 -o Acquire::Retries=3 "$@"
}

# Installs those of the named packages that are missing, and says which they are.
vellmoor_install_packages() {
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}" >&2
  vellmoor_apt update -q >&2
  vellmoor_apt install -y -q --no-install-recommends "${missing[@]}" >&2
}
