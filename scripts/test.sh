#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless (installs the test tools too).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" --tests "$here/build"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"
cd "$here/build"
ctest --output-on-failure -j"$(nproc)" "$@"
