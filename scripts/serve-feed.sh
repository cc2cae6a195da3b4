#!/usr/bin/env bash
# Serves a cross-promotion feed folder at http://127.0.0.1:8765/, where the
# game's settings look for it (games/getjson, offline/games.json, pictures/),
# so the main menu fills its slider, icon shortcut and card when played.
#   scripts/serve-feed.sh [FOLDER]    (default: the sample feed, tests/data/feed)
# Stop it with Ctrl-C.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
folder="${1:-$here/tests/data/feed}"
[ -f "$folder/games/getjson" ] || { echo "no games/getjson in $folder" >&2; exit 1; }
exec python3 -m http.server 8765 --bind 127.0.0.1 --directory "$folder"
