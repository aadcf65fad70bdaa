#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test under AddressSanitizer and
# UndefinedBehaviorSanitizer, then checks the optimised release build: it must compile (game,
# tools, benchmarks) and boot the game headless with clean content; last, a short fixed run of
# each fuzz target (clang build in build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# BARKEEP_JOBS sets the number of parallel jobs (default: every core).
jobs="${BARKEEP_JOBS:-$(nproc)}"
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan -j "$jobs"
ctest --preset debug-asan -j "$jobs"
# The release build leaves the test executables out: the suite above already ran them.
cmake --preset release -DBARKEEP_TESTS=OFF >/dev/null
cmake --build --preset release -j "$jobs"
./build/release/tools/content_check/content_check content
data_dir="$(mktemp -d)"
trap 'rm -rf "$data_dir"' EXIT
./build/release/app/barkeep --headless --seconds 5 --data-dir "$data_dir"
# A fixed seed and a fixed number of inputs per target: a regression shows; longer runs are by hand.
FUZZ_JOBS="$jobs" ./scripts/fuzz.sh ci
