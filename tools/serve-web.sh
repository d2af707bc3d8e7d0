#!/usr/bin/env bash
# Serves the browser build (dist/web/, made by tools/build-web.sh) on this machine
# only, to play it at the address it prints:
#
#   tools/serve-web.sh [PORT]      PORT 8000 by default
#
# Saved games belong to the address, port included: play on the same port to find them.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f dist/web/index.html ]; then
  echo "dist/web/ is not built yet: run tools/build-web.sh" >&2
  exit 2
fi
exec python3 tools/web/serve.py dist/web "${1:-8000}"
