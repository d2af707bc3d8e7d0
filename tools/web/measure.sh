#!/usr/bin/env bash
# The browser build's figures next to the native game's on this machine, in one run:
# the native exec-to-first-frame (tools/timing's vellmoor-startup on a private Xvfb of
# the page's size, median of five), then tools/web/measure.py in headless Chromium.
#   tools/web/measure.sh [SECONDS]        expects tools/setup.sh and tools/build-web.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
exec {fd}<> <(:)
Xvfb -displayfd "$fd" -screen 0 1280x720x24 -nolisten tcp -fp built-ins &
xvfb=$!
trap 'kill $xvfb' EXIT
read -r -u "$fd" number
native=()
for start in 1 2 3 4 5; do
  native+=("$(DISPLAY=:$number SDL_AUDIODRIVER=dummy build/tools/timing/vellmoor-startup data |
               sed -n 's/^exec to first frame at .*: \([0-9.]*\) ms$/\1/p')")
done
median="$(printf '%s\n' "${native[@]}" | sort -g | sed -n 3p)"
echo "native: exec to first frame ${median} ms (median of ${native[*]})"
/usr/bin/python3 tools/web/measure.py dist/web data "${1:-10}" | tee /tmp/vellmoor-web-figures.$$
browser="$(sed -n 's/.*load to first painted menu \([0-9.]*\) s$/\1/p' /tmp/vellmoor-web-figures.$$)"
rm -f /tmp/vellmoor-web-figures.$$
awk -v b="$browser" -v n="$median" 'BEGIN { printf "browser load to first menu / native exec to first frame = %.1f\n", b * 1000 / n }'
