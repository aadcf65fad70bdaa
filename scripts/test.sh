#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the whole suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a release build with its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
jobs="$(nproc)"
cmake --preset debug-asan >/dev/null
cmake --build --preset debug-asan -j "$jobs"
ctest --preset debug-asan -j "$jobs"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"
