#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan, UBSan with float-cast-overflow)
# and runs each from its committed seed corpus under a memory limit.
# Usage: fuzz.sh SECONDS | fuzz.sh --runs N   (a bounded time each, or N executions each)
set -euo pipefail
cd "$(dirname "$0")/../.."
limit=(-max_total_time="${1:-60}")
[ "${1:-}" = "--runs" ] && limit=(-runs="$2")
build=build-fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRC_FUZZ=ON -DRC_BENCH=OFF >/dev/null
cmake --build "$build" --target fuzz_content fuzz_script fuzz_ads fuzz_feed fuzz_picture
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One fuzzer per core at a time; the results are told in a fixed order.
fuzz() {
  local name=$1 log="$work/$1.log"
  mkdir -p "$work/$name"
  # New inputs go to a scratch corpus; the committed seeds stay as they are.
  if "$build/fuzz/fuzz_$name" "${limit[@]}" -rss_limit_mb=2048 -malloc_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$work/$name-" -print_final_stats=1 "$work/$name" "fuzz/corpus/$name" >"$log" 2>&1; then
    echo "0 crashes, 0 timeouts, 0 out-of-memory" >"$work/$name.outcome"
  else
    echo "FAILED: $(grep -m1 -E 'ERROR|SUMMARY|timeout|out-of-memory' "$log" || tail -1 "$log")" >"$work/$name.outcome"
  fi
}
names=(content script ads feed picture)
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  fuzz "$name" &
done
wait
failed=0
for name in "${names[@]}"; do
  outcome=$(cat "$work/$name.outcome")
  if [[ "$outcome" == FAILED* ]]; then
    failed=1
    # Kept for a look: the log and the input that failed.
    mkdir -p fuzz-failures && cp "$work/$name.log" "$work/$name"-* fuzz-failures/ 2>/dev/null || true
  fi
  runs=$(grep -m1 'stat::number_of_executed_units' "$work/$name.log" | awk '{print $2}')
  echo "fuzz_$name: ${runs:-?} executions, $outcome"
done
exit $failed
