#!/usr/bin/env bash
# Installs what the benchmarks need beyond the build (scripts/setup.sh) on Debian 12: LibreOffice
# Calc without its GUI, the yardstick bench_export_process times our export against
# (soffice --headless --convert-to xls). Not run by the tests.
# Usage: scripts/bench-setup.sh
set -euo pipefail

. "$(dirname "$0")/packages.sh"
install_missing libreoffice-calc-nogui
command -v soffice >/dev/null
soffice --version
