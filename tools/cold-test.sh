#!/usr/bin/env bash
# Runs the test command as a machine that never built the project would (CI on a new
# machine): in a fresh clone of this checkout's HEAD (uncommitted changes are not in
# it), with an empty project cache (no cross libraries: VELLMOOR_CACHE) and an empty
# ccache, and without the deb-src entry that the cross builds add to apt (it is
# removed first, and the run adds it again). The Debian packages already installed
# stay: removing them would touch the rest of the machine.
#
#   tools/cold-test.sh [--keep]     (also: tools/test.sh --cold)
#
# The run's output is printed as it goes; --keep leaves the clone, its caches and a copy
# of the output (cold-test.log) in the folder named at the start.
set -euo pipefail
cd "$(dirname "$0")/.."
keep=no
case "${1:-}" in
  "") ;;
  --keep) keep=yes ;;
  *) echo "usage: $0 [--keep]" >&2; exit 2 ;;
esac
source tools/packages.sh
source tools/cross/common.sh

work=$(mktemp -d "${TMPDIR:-/tmp}/vellmoor-cold.XXXXXX")
[ "$keep" = yes ] || trap 'rm -rf "$work"' EXIT
echo "Cold run in $work"

git clone -q --no-hardlinks "$PWD" "$work/main"
# CI lays the shared folder beside the clone; copy it where this checkout has one.
[ ! -d ../shared ] || cp -r ../shared "$work/shared"

# apt forgets the source packages the cross builds asked for.
entry=${CROSS_APT_ETC:-/etc/apt}/sources.list.d/vellmoor-deb-src.list
if [ -f "$entry" ]; then
  echo "Removing $entry"
  if [ "$(id -u)" -eq 0 ]; then rm -f "$entry"; else sudo rm -f "$entry"; fi
  vellmoor_apt update -q > /dev/null
fi
if cross_has_sources; then
  echo "note: apt still has source packages from another entry of this machine;" \
       "the run will not add its own" >&2
fi

cd "$work/main"
export VELLMOOR_CACHE=$work/cache CCACHE_DIR=$work/ccache CI=true
status=0
bash .ci/run < /dev/null 2>&1 | tee "$work/cold-test.log" || status=$?
echo "Cold run ended with status $status"
[ "$keep" = no ] || echo "The clone, its caches and the log (cold-test.log) are in $work"
exit "$status"
