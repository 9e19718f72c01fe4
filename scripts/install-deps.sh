#!/usr/bin/env bash
# Installs the Debian packages Kickabout needs to build, run and test.
# Idempotent: prints nothing and touches nothing when everything is present.
# Runs `apt-get update` only when something is missing. Needs root (or sudo).
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libepoxy-dev libgl1-mesa-dri libegl-mesa0 libegl1
  libbullet-dev libpugixml-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
  nlohmann-json3-dev libstb-dev fonts-dejavu-core fonts-dosis libfontconfig-dev libpcre2-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  python3 openssl mono-runtime mono-mcs sox
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install packages" >&2; exit 1; }
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
