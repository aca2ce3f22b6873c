#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev
  libfreetype-dev libharfbuzz-dev fonts-noto-core fonts-noto-cjk
  libopenal-dev libsndfile1-dev libstb-dev libsqlite3-dev
  libcurl4-openssl-dev nlohmann-json3-dev zlib1g-dev
  libgtest-dev libgmock-dev libcpp-httplib-dev libbenchmark-dev
  libicu-dev xvfb xauth libx11-dev libxtst-dev
  locales
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  run=()
elif command -v sudo >/dev/null 2>&1; then
  run=(sudo)
else
  echo "setup: these packages are missing and I can neither run as root nor use sudo:" >&2
  echo "  ${missing[*]}" >&2
  echo "setup: install them with your package manager, then run make again." >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
  "${run[@]}" apt-get update
  "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
