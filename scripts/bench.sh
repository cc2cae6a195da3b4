#!/usr/bin/env bash
# Builds the benchmarks optimised in their own folder and runs them all (or those whose name matches $1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench
for b in build-bench/bench/*_bench; do
  [ -n "${1:-}" ] && [[ "$b" != *"$1"* ]] && continue
  "$b" --benchmark_min_time=0.2
done
