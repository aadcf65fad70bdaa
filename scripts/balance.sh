#!/usr/bin/env bash
# Builds the release build and writes the balance report: every level of
# content/balance/BalanceGoals.json played from an empty save by the autoplay player over 8 seeds
# (in parallel), judged against those goals. Opens nothing: prints the goals tables and, last,
# the page's path. Extra arguments go to the tool (--seeds N, --seconds T, --out FILE, ...).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh >/dev/null
jobs="${BARKEEP_JOBS:-$(nproc)}"
cmake --preset release -DBARKEEP_TESTS=OFF >/dev/null
cmake --build --preset release -j "$jobs" --target balance_report >/dev/null
exec ./build/release/tools/balance_report/balance_report --out build/release/balance/balance_report.html "$@"
