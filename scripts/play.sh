#!/usr/bin/env bash
# Installs what is missing, builds the release game and runs it: in a window where there is a
# display (steer with the mouse, a finger or WASD), else headless on the virtual clock with the
# autoplay player serving the bar for five game minutes, printing what happened. Arguments, when
# given, go to the game instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target barkeep
if [ "$#" -eq 0 ]; then
  if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set -- --headless --autoplay --seconds 300
  fi
fi
exec ./build/release/app/barkeep "$@"
