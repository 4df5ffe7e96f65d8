#!/usr/bin/env bash
# Installs what the benchmarks need beyond the build (scripts/setup.sh) on Debian 12: LibreOffice
# Calc without its GUI, the yardstick bench_export_process times our export against
# (soffice --headless --convert-to xls). Not run by the tests.
# Usage: scripts/bench-setup.sh
set -euo pipefail

packages=(libreoffice-calc-nogui)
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
command -v soffice >/dev/null
soffice --version
