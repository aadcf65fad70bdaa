#!/usr/bin/env bash
# Installs what is missing, builds the release game and runs it: in a window where there is a
# display (steer with the mouse, a finger or WASD), else headless on the virtual clock with the
# autoplay player serving the bar for five game minutes in a fresh data folder (the player's own
# saves are left alone), printing what happened. Arguments, when given, go to the game instead.
# BARKEEP_JOBS sets the number of parallel build jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target barkeep -j "${BARKEEP_JOBS:-$(nproc)}"
if [ "$#" -eq 0 ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    data_dir="$(mktemp -d)"
    trap 'rm -rf "$data_dir"' EXIT
    ./build/release/app/barkeep --headless --autoplay --seconds 300 --data-dir "$data_dir"
    exit
  fi
fi
exec ./build/release/app/barkeep "$@"
