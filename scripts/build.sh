#!/usr/bin/env bash
# Installs what is missing, then configures and builds the release preset with all cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
