#!/usr/bin/env bash
# Builds the benchmarks optimised and runs them all (or those whose name matches $1).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)"
for b in build/bench/*_bench; do
  [ -n "${1:-}" ] && [[ "$b" != *"$1"* ]] && continue
  "$b" --benchmark_min_time=0.2
done
