#!/usr/bin/env bash
# Renders the screenshots under docs/ from the scripts in docs/screens/ (the
# window opens hidden; under Xvfb when there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target robotcity
run=()
[ -z "${DISPLAY:-}" ] && run=(xvfb-run -a -s "-screen 0 1920x1080x24")
for script in docs/screens/*.scn; do
  name=$(basename "$script" .scn)
  "${run[@]}" build/app/robotcity play --content content --script "$script" --screenshot "docs/$name.png" >/dev/null
  echo "docs/$name.png"
done
