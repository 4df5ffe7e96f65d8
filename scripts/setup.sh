#!/usr/bin/env bash
# Installs what is missing on Debian 12 (see scripts/packages.sh for root and sudo), then
# configures and builds. Without --tests only what building and running the program needs;
# with --tests also the tools the test suite uses.
# Usage: scripts/setup.sh [--tests] [build-dir]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
tests=false
if [ "${1:-}" = "--tests" ]; then
  tests=true
  shift
fi
build="${1:-$here/build}"
. "$here/scripts/packages.sh"

packages=(
  # the build (Qt's private headers for the window hold's test, which turns accessibility on as a
  # screen reader does)
  cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-private-dev libicu-dev libsqlite3-dev libfreexl-dev libgsf-1-dev libcups2-dev
  # the program at run time: Qt's SQLite driver and display plugins, Qt's own Chinese texts
  # (buttons, file dialogs) and a Chinese font for the screen and the printed vouchers
  libqt6sql6-sqlite qt6-qpa-plugins qt6-translations-l10n fonts-arphic-uming
)
if $tests; then
  packages+=(
    # PDF pages as text and pictures; Python's .xls reader and writer for the import and export
    poppler-utils python3-xlrd python3-xlwt
    # a private CUPS scheduler, its PostScript filters and Ghostscript for the cheque print test
    cups-daemon cups-client cups-filters cups-core-drivers ghostscript
  )
fi
install_missing "${packages[@]}"

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"
