#!/usr/bin/env bash
# The deb-src entry the cross builds add is made from whatever form the machine's apt
# sources take: deb822 stanzas only (a fresh Debian 12), one-line entries only, or both;
# a machine with no deb entry at all gets a message that says what is missing.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tools/cross/common.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0

check() { # name, expected lines (sorted), actual lines
  if [ "$2" = "$3" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    printf 'FAIL %s\n--- expected\n%s\n--- got\n%s\n' "$1" "$2" "$3"
  fi
}

deb822='Types: deb
# a comment between fields
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb deb-src
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main

Types: deb
Enabled: no
URIs: http://example.invalid/off
Suites: bookworm
Components: main'
oneline='# a comment
deb http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm main
  deb [arch=amd64] http://mirror.example.invalid/debian bookworm-updates main   '
from_deb822='deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm main contrib
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian bookworm-updates main contrib
deb-src http://deb.debian.org/debian-security bookworm-security main'
from_oneline='deb-src [arch=amd64] http://mirror.example.invalid/debian bookworm-updates main
deb-src http://deb.debian.org/debian bookworm main'

machine() { # a fresh apt folder: $1 = deb822 text or "", $2 = sources.list text or ""
  local etc=$work/etc-$RANDOM
  mkdir -p "$etc/sources.list.d"
  [ -z "$1" ] || printf '%s\n' "$1" > "$etc/sources.list.d/debian.sources"
  [ -z "$2" ] || printf '%s\n' "$2" > "$etc/sources.list"
  # The entry a previous run added is never copied again.
  echo "deb-src http://old.example.invalid/debian bookworm main" > "$etc/sources.list.d/vellmoor-deb-src.list"
  echo "$etc"
}
lines() { CROSS_APT_ETC=$1 cross_source_lines | sort -u; }

check "deb822 only" "$from_deb822" "$(lines "$(machine "$deb822" "")")"
check "sources.list only" "$from_oneline" "$(lines "$(machine "" "$oneline")")"
check "both" "$(printf '%s\n%s' "$from_deb822" "$from_oneline" | sort -u)" \
  "$(lines "$(machine "$deb822" "$oneline")")"

# No deb entry at all: enabling the sources fails with a message and writes nothing.
empty=$(machine "" "")
cross_has_sources() { return 1; }  # as on a machine whose apt has no sources
message=$(CROSS_APT_ETC=$empty cross_enable_sources 2>&1)
status=$?
check "nothing to copy fails" "1" "$status"
case "$message" in
  *"no deb entry was found"*) passed=$((passed + 1)) ;;
  *) failed=$((failed + 1)); echo "FAIL nothing to copy: the message was: $message" ;;
esac

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
