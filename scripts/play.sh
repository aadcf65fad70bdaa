#!/usr/bin/env bash
# Installs what is missing, builds the release game and runs it. Without a display it runs
# headless on the virtual clock and prints what happened. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target barkeep
if [ "$#" -eq 0 ]; then
  set -- --headless --seconds 10
fi
exec ./build/release/app/barkeep "$@"
