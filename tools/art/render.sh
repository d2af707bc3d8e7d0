#!/bin/sh
# Renders all of Vellmoor's pictures from code and from the menu button files.
# Needs Debian's python3 with python3-pil and python3-numpy, and fonts-ebgaramond.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
exec /usr/bin/python3 "$here/render.py"
