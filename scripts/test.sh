#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test.
# Extra arguments go to ctest (for example: -R engine_tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build-check
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRC_SANITIZE=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" "$@"
