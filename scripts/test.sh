#!/usr/bin/env bash
# Builds everything and runs the test suite; --sanitize first picks the ASan+UBSan build, and
# every other argument goes to ctest (bash scripts/test.sh -L store).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-sanitize
  bash scripts/build.sh --sanitize
  shift
else
  bash scripts/build.sh
fi
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp"
ctest --test-dir "$dir" --output-on-failure -j "$(nproc)" "$@"
