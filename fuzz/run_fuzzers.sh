#!/usr/bin/env bash
# Builds the libFuzzer targets into build-fuzz/ with clang++-14 and runs each
# one for a bounded time on a scratch copy of its seed corpus (the committed
# corpus is never written to).
#
# Usage: fuzz/run_fuzzers.sh [SECONDS_PER_TARGET]     (default 30)
#
# Needs the Debian packages cmake, make, clang-14 and libclang-rt-14-dev (the
# libFuzzer and sanitizer run-times); installs nothing. Prints one line per
# target. Exits non-zero if the build fails or a target finds a crash, a
# sanitizer report, a hang, a memory blow-up or a failed property; the failing
# input is then printed in hex and kept under build-fuzz/findings/.
set -uo pipefail

seconds=${1:-30}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [SECONDS_PER_TARGET]" >&2
    exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$root/build-fuzz
targets=(str_to_int float_to_str batch_line)

cxx=clang++-14
if ! command -v "$cxx" >/dev/null || ! command -v cmake >/dev/null; then
    echo "run_fuzzers.sh: needs $cxx and cmake (Debian: clang-14 cmake make)" >&2
    exit 2
fi
runtime="$("$cxx" -print-resource-dir)/lib/linux/libclang_rt.fuzzer-$(uname -m).a"
if [[ ! -f $runtime ]]; then
    echo "run_fuzzers.sh: no libFuzzer run-time at $runtime (Debian: libclang-rt-14-dev)" >&2
    exit 2
fi

log=$(mktemp)
if ! { cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER="$cxx" -DKITCHENPLAN_WERROR=ON &&
    cmake --build "$build" --parallel "$(nproc)"; } >"$log" 2>&1; then
    cat "$log"
    rm -f "$log"
    echo "run_fuzzers.sh: build failed" >&2
    exit 1
fi
rm -f "$log"

work=$(mktemp -d "${TMPDIR:-/tmp}/kitchenplan-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
export UBSAN_OPTIONS=print_stacktrace=1

failed=0
for t in "${targets[@]}"; do
    dir=$work/$t
    mkdir -p "$dir/corpus" "$dir/artifacts"
    cp "$here/corpus/$t/"* "$dir/corpus/"
    dict=()
    [[ -f $here/$t.dict ]] && dict=(-dict="$here/$t.dict")

    # libFuzzer stops itself after max_total_time; the outer timeout only
    # guards against a run that cannot stop (a hang in its own start-up).
    start=$SECONDS
    timeout --kill-after=10 $((seconds + 120)) "$build/${t}_fuzzer" \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/artifacts/" "${dict[@]}" "$dir/corpus" >"$dir/log" 2>&1
    status=$?

    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
    progress=$(grep -E '^#[0-9]+.* cov: ' "$dir/log" | tail -n 1)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$progress")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$progress")
    corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9a-zA-Z]*\).*/\1/p' <<<"$progress")
    artifacts=("$dir"/artifacts/*)
    [[ -e ${artifacts[0]} ]] || artifacts=()

    if ((status == 0 && ${#artifacts[@]} == 0)); then
        printf '%-13s ok: %s runs in %d s, coverage %s edges, %s features, corpus %s\n' \
            "$t" "${runs:-?}" $((SECONDS - start)) "${cov:-?}" "${ft:-?}" "${corp:-?}"
        continue
    fi
    failed=1
    printf '%-13s FAILED (exit status %d) after %s runs; its report:\n' "$t" "$status" "${runs:-?}"
    grep -v -E '^#[0-9]+[[:space:]]' "$dir/log" | tail -n 60 | sed 's/^/    /'
    mkdir -p "$build/findings"
    for a in "${artifacts[@]}"; do
        kept=$build/findings/${t}-$(basename "$a")
        cp "$a" "$kept"
        echo "  reproducer ($(stat -c %s "$a") bytes), kept as $kept, in hex:"
        od -An -tx1 -v "$a" | sed 's/^ */    /'
        echo "  rerun: $build/${t}_fuzzer $kept"
    done
done
exit "$failed"
