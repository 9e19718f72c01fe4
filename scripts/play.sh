#!/usr/bin/env bash
# Installs what is missing, builds the game alone (not the tests and benchmarks), and starts it.
# Extra arguments go to the game (for example: scripts/play.sh --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh kickabout
exec ./build/release/app/kickabout "$@"
