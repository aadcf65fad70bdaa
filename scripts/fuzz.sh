#!/usr/bin/env bash
# Fuzzing with libFuzzer (targets in fuzz/, seed corpora in fuzz/corpus/<target>/).
#   ./scripts/fuzz.sh TARGET SECONDS [libFuzzer flags...]   one target for SECONDS
#   ./scripts/fuzz.sh ci                                    every target, a fixed short run (CI)
# Targets: payload, save_file, save_backup, content (or "all" with a time for each).
# Builds the "fuzz" preset into build/fuzz first when needed. Every run uses fuzz/json.dict (JSON
# tokens and the member names of save and content files). New inputs go to a working corpus
# under build/fuzz/work/<target>/corpus (kept between runs), crashes to build/fuzz/work/<target>/;
# the committed seeds are only read.
set -euo pipefail
cd "$(dirname "$0")/.."

targets=(payload save_file save_backup content)
# The CI run: a fixed seed, a fixed number of inputs and a fixed input size, with address-space
# randomisation off and no corpus reloading (libFuzzer's feedback otherwise differs between runs),
# so the same build in the same place runs the same inputs: it passes or fails on the code, never
# on luck. 4 KiB inputs keep the run short; longer runs by hand allow 64 KiB.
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

# The save targets write and flush a file per input: a memory-backed scratch folder is much faster.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# run TARGET FLAGS...: the target over a working corpus and its seeds.
run() {
    local target="$1"
    shift
    local work="build/fuzz/work/$target"
    mkdir -p "$work/corpus"
    "build/fuzz/fuzz/fuzz_$target" -dict=fuzz/json.dict -artifact_prefix="$work/" "$@" "$work/corpus" "fuzz/corpus/$target"
}

[ $# -ge 1 ] || usage
if [ "$1" = ci ]; then
    build
    no_aslr=()
    if setarch "$(uname -m)" -R true 2>/dev/null; then
        no_aslr=(setarch "$(uname -m)" -R)
    fi
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    mkdir -p build/fuzz/work/ci
    for target in "${targets[@]}"; do
        echo "fuzz: $target, $ci_runs runs from seed 1"
        # A fresh working corpus each time: what earlier runs found must not change this one.
        mkdir -p "$scratch/$target"
        log="build/fuzz/work/ci/$target.log"
        status=0
        "${no_aslr[@]}" "build/fuzz/fuzz/fuzz_$target" -seed=1 -runs="$ci_runs" -max_len="$ci_max_len" -reload=0 \
            -dict=fuzz/json.dict -timeout=20 -artifact_prefix="build/fuzz/work/ci/$target-" "$scratch/$target" "fuzz/corpus/$target" \
            >"$log" 2>&1 || status=$?
        grep -E '^(INFO: seed corpus|#[0-9]+[[:space:]]+DONE|Done )' "$log" || true
        if [ "$status" -ne 0 ]; then
            tail -n 60 "$log" >&2
            echo "fuzz: $target FAILED (exit $status); full output in $log, the input in the crash-/leak-/timeout- file" \
                "named above; rerun it with: build/fuzz/fuzz/fuzz_$target FILE" >&2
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
