#!/usr/bin/env bash
# Builds the game and starts it: in the window when there is a display, else in
# the console. Arguments go to `robotcity play`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target robotcity
exec build/app/robotcity play --content content "$@"
