#!/usr/bin/env bash
# Installs what is missing, builds the release game and runs it: the demo bar in a window where
# there is a display, else a headless boot of the game on the virtual clock that prints what
# happened. Arguments, when given, go to the game instead.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target barkeep
if [ "$#" -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set -- --scene demo/demo.scene.json
  else
    set -- --headless --seconds 10
  fi
fi
exec ./build/release/app/barkeep "$@"
