#!/usr/bin/env bash
# What the software extended type costs: one operation against the x87
# (kitchenplan-soft-extended-bench), one run of the calculation
# (kitchenplan-bench built both ways) and kitchenplan-batch on generated
# cases, plain and --explain, both ways alternating on the same cases
# (medians of BATCH_THROUGHPUT_RUNS runs, default 5, user seconds).
#
# The hardware side is the dev build; the software side is configured and
# built here from the `soft` preset with the benchmarks on, in
# build-soft-bench/ (a few minutes the first time).
# Usage: bench/soft_extended.sh [DEV_BUILD [PLAIN_CASES [EXPLAIN_CASES]]]
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
dev=${1:-$src/build}
plain_cases=${2:-1000000}
explain_cases=${3:-100000}
runs=${BATCH_THROUGHPUT_RUNS:-5}
soft=$src/build-soft-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --preset soft -S "$src" -B "$soft" -DKITCHENPLAN_BENCH=ON -DKITCHENPLAN_TESTS=OFF >"$work/configure.log"
cmake --build "$soft" --parallel 2 --target kitchenplan-bench kitchenplan-batch >"$work/build.log"

echo "== one operation (ns, median of 3)"
"$dev/bench/kitchenplan-soft-extended-bench" --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true >"$work/ops.txt" 2>/dev/null
awk '/_median/ { printf "  %-40s %8s ns\n", $1, $2 }' "$work/ops.txt"

echo "== one run of the calculation (ns, median of 3)"
for side in hardware software; do
    program=$dev/bench/kitchenplan-bench
    [[ $side == software ]] && program=$soft/bench/kitchenplan-bench
    "$program" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
        --benchmark_filter='WorkedExample|AllFourLinesCross' >"$work/run.txt" 2>/dev/null
    awk -v side="$side" '/_median/ { printf "  %-9s %-32s %8s ns\n", side, $1, $2 }' "$work/run.txt"
done

# Wall and user seconds of one batch run, on one line.
timed() {  # timed PROGRAM CASES OPTION...
    local TIMEFORMAT='%R %U' program=$1 cases=$2
    shift 2
    { time LC_ALL=C "$program" "$@" <"$cases" >/dev/null; } 2>&1
}
median() {  # median FILE: of the second column
    sort -n -k2 "$1" | awk '{ v[NR] = $2 } END { print v[int((NR + 1) / 2)] }'
}
compare() {  # compare COUNT OPTION...
    local count=$1
    shift
    python3 "$src/tests/model/generate_cases.py" "$count" 7 --mix ordinary >"$work/cases.tsv"
    : >"$work/hard"
    : >"$work/soft"
    for ((i = 0; i < runs; i++)); do
        timed "$dev/kitchenplan-batch" "$work/cases.tsv" "$@" >>"$work/hard"
        timed "$soft/kitchenplan-batch" "$work/cases.tsv" "$@" >>"$work/soft"
    done
    local hard soft
    hard=$(median "$work/hard")
    soft=$(median "$work/soft")
    awk -v n="$count" -v o="${*:-plain}" -v h="$hard" -v s="$soft" \
        'BEGIN { printf "  %s, %d cases: hardware %s s, software %s s, ratio %.2f\n", o, n, h, s, s / h }'
}
echo "== kitchenplan-batch (user seconds, median of $runs)"
compare "$plain_cases"
compare "$explain_cases" --explain
