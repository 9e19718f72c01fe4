#!/usr/bin/env bash
# Installs what is missing, then configures and builds the release preset with all cores.
# With arguments, builds only those targets (scripts/build.sh kickabout); without, everything
# (the game, tools, tests and benchmarks).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
if [ "$#" -gt 0 ]; then
  cmake --build --preset release -j"$(nproc)" --target "$@"
else
  cmake --build --preset release -j"$(nproc)"
fi
