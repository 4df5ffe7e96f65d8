#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, then configures and builds.
# Usage: scripts/setup.sh [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"

packages=(
  qt6-base-dev libqt6sql6-sqlite qt6-qpa-plugins cmake ninja-build g++ pkg-config
  poppler-utils fonts-arphic-uming libicu-dev libsqlite3-dev
  libfreexl-dev libgsf-1-dev python3-xlrd python3-xlwt
  # a private CUPS scheduler, its PostScript filters and Ghostscript for the cheque print test
  cups-daemon cups-client cups-filters cups-core-drivers ghostscript
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
