#!/usr/bin/env bash
# Builds the game (in its own folder) and starts it: in the window when there is a
# display, else in the console. Arguments go to `robotcity play`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build-play -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRC_BENCH=OFF >/dev/null
cmake --build build-play --target robotcity
exec build-play/app/robotcity play --content content "$@"
