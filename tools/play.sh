#!/usr/bin/env bash
# Starts the built game in its data folder, which is where it reads everything from.
set -euo pipefail
cd "$(dirname "$0")/../data"
exec ../build/vellmoor
