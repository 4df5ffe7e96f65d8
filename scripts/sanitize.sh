#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in its own build folder
# (build-sanitize) and runs the whole test suite there once. Any memory error, leak of ours or
# undefined behaviour stops the program that made it and fails its test; reports of the helper
# programs the tests start (wexo-xlsread, copy_and_die, ...) are collected as well.
# Usage: scripts/sanitize.sh [ctest arguments], e.g. scripts/sanitize.sh -R test_staging_file
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${WEXO_SANITIZE_BUILD:-$here/build-sanitize}"

# GCC's sanitizer runtimes (normally installed with g++ itself).
packages=(g++ libasan8 libubsan1)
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

jobs="${WEXO_SANITIZE_JOBS:-4}"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=g++ -DWEXO_SANITIZE=ON
cmake --build "$build" -j"$jobs"

# Every report also goes to a file per process, so that a helper program whose error output
# a test does not show still leaves its report behind.
logs="$build/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:print_stacktrace=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:log_path=$logs/asan"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"
export LSAN_OPTIONS="suppressions=$here/scripts/sanitize-leaks.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
chmod 700 "$XDG_RUNTIME_DIR"

status=0
(cd "$build" && ctest --output-on-failure -j"$jobs" "$@") || status=$?

if compgen -G "$logs/*" >/dev/null; then
  echo "Sanitizer reports:" >&2
  for f in "$logs"/*; do
    echo "=== $f" >&2
    cat "$f" >&2
  done
  status=1
fi
exit "$status"
