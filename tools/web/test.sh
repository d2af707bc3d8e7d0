#!/usr/bin/env bash
# The browser build, tested in a real browser: builds dist/web/ from the shipped data
# (tools/build-web.sh) and plays it in Debian's headless Chromium
# (tools/web/browser_test.py). Installs Chromium, its driver and Selenium when missing.
set -euo pipefail
cd "$(dirname "$0")/../.."
source tools/cross/common.sh
cross_install_packages chromium chromium-driver python3-selenium python3-pil
tools/build-web.sh >/dev/null
/usr/bin/python3 tools/web/browser_test.py dist/web data
