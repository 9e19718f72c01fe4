#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. No display is needed: rendering tests
# draw offscreen, audio tests use SDL's dummy driver or the null mixer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
ctest --preset release -j"$(nproc)" --timeout 600
