#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs
# every test. Without arguments it then does the rest of what CI checks: the
# suite again on a clang Release build, and the short reliability suite (kill
# drill, damaged saves, fuzzers, soak). Arguments go to ctest and run only the
# sanitizer build's tests (for example: -R engine_tests).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
build=build-check
# The benchmarks are compiled by the Release build below (and run by scripts/bench.sh).
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRC_SANITIZE=ON -DRC_BENCH=OFF >/dev/null
cmake --build "$build"
# The window's tests draw under a virtual X display with Mesa's software GL,
# unless a display is already there.
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || { display=":$n"; break; }
  done
  Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
  export DISPLAY="$display"
fi
export RC_REQUIRE_DISPLAY=1 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(( $(nproc) < 4 ? $(nproc) : 4 ))
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
[ $# -eq 0 ] || exit 0

# Another compiler and the optimiser find what the sanitizer build does not. No
# precompiled headers here, as scripts/play.sh and scripts/bench.sh build: a missing
# include fails in CI, not on a player's first build.
CC=clang CXX=clang++ cmake -S . -B build-clang -G Ninja -DCMAKE_BUILD_TYPE=Release -DRC_PCH=OFF >/dev/null
cmake --build build-clang
ctest --test-dir build-clang --output-on-failure -j "$jobs"

scripts/reliability.sh
