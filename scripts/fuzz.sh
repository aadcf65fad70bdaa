#!/usr/bin/env bash
# Fuzzing with libFuzzer (targets in fuzz/, seed corpora in fuzz/corpus/<target>/).
#   ./scripts/fuzz.sh TARGET SECONDS [libFuzzer flags...]   one target for SECONDS
#   ./scripts/fuzz.sh ci                                    every target, a fixed short run (CI)
# Targets: payload, save_file, save_backup, content (or "all" with a time for each).
# Builds the "fuzz" preset into build/fuzz first when needed. New inputs go to a working corpus
# under build/fuzz/work/<target>/corpus (kept between runs), crashes to build/fuzz/work/<target>/;
# the committed seeds are only read.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(payload save_file save_backup content)
# The CI run: a fixed seed, a fixed number of inputs and a fixed input size, so the same build
# always runs the same inputs; it passes or fails on the code, never on luck.
ci_runs=5000
ci_max_len=4096

usage() {
    echo "usage: $0 TARGET SECONDS [libFuzzer flags...] | $0 ci   (targets: ${targets[*]} all)" >&2
    exit 2
}

build() {
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "${FUZZ_JOBS:-8}"
}

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# run TARGET FLAGS...: the target over a working corpus and its seeds.
run() {
    local target="$1"
    shift
    local work="build/fuzz/work/$target"
    mkdir -p "$work/corpus"
    "build/fuzz/fuzz/fuzz_$target" -artifact_prefix="$work/" "$@" "$work/corpus" "fuzz/corpus/$target"
}

[ $# -ge 1 ] || usage
if [ "$1" = ci ]; then
    build
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    for target in "${targets[@]}"; do
        echo "fuzz: $target, $ci_runs runs from seed 1"
        # A fresh working corpus each time: what earlier runs found must not change this one.
        mkdir -p "$scratch/$target"
        "build/fuzz/fuzz/fuzz_$target" -seed=1 -runs="$ci_runs" -max_len="$ci_max_len" -timeout=20 \
            -artifact_prefix="$scratch/" -print_final_stats=1 "$scratch/$target" "fuzz/corpus/$target" 2>&1 |
            grep -E '^(INFO: seed corpus|#[0-9]+[[:space:]]+DONE|Done|==|SUMMARY|fuzz invariant|stat::number_of_executed_units)' || true
        status="${PIPESTATUS[0]}"
        if [ "$status" -ne 0 ]; then
            echo "fuzz: $target FAILED (exit $status); reproduce with: ./scripts/fuzz.sh $target 60 -seed=1 -runs=$ci_runs -max_len=$ci_max_len" >&2
            exit 1
        fi
    done
    echo "fuzz: all ${#targets[@]} targets passed"
    exit 0
fi

[ $# -ge 2 ] || usage
target="$1"
seconds="$2"
shift 2
case "$target" in
    all) selected=("${targets[@]}") ;;
    payload | save_file | save_backup | content) selected=("$target") ;;
    *) usage ;;
esac
build
for t in "${selected[@]}"; do
    echo "fuzz: $t for $seconds s (working corpus build/fuzz/work/$t/corpus)"
    # Inputs up to 64 KiB by default (libFuzzer would stop at the largest seed); flags given here win.
    run "$t" -max_total_time="$seconds" -max_len=65536 "$@"
done
