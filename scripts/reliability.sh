#!/usr/bin/env bash
# The standing reliability suite on the sanitizer build: the kill drill, damaged
# saves, the fuzzers and the soak. Short by default (CI); --long gives the
# figures of a release: 1,000 kills, 10^6 executions per fuzzer, a simulated hour.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
kills=100 fuzz=(30) soak=1200
if [ "${1:-}" = "--long" ]; then
  kills=1000 fuzz=(--runs 1000000) soak=3600
elif [ -n "${1:-}" ]; then
  echo "usage: scripts/reliability.sh [--long]" >&2
  exit 2
fi
build=build-check
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRC_SANITIZE=ON >/dev/null
cmake --build "$build" --target robotcity
exe="$build/app/robotcity"
passed=0 failed=0
step() {
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
}
step python3 scripts/reliability/kill_drill.py "$exe" content "$kills"
step python3 scripts/reliability/damaged_saves.py "$exe" content
step scripts/reliability/fuzz.sh "${fuzz[@]}"
step python3 scripts/reliability/soak.py "$exe" content "$soak"
echo "reliability: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
