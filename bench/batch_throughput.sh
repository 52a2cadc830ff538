#!/usr/bin/env bash
# Times kitchenplan-batch on generated cases (default one million): a mix of
# solvable grids, division errors and bad entries, as a regression run sees
# (tests/model/generate_cases.py --mix ordinary).
#
# Without options it times the plain mode. Extra arguments go to the program
# (`--explain`, `--explain --price-a 20 --price-b 10.5`); the plain mode is
# then timed on the same cases in the same run, the two alternating, and the
# ratio of their medians printed.
# Usage: batch_throughput.sh PATH/TO/kitchenplan-batch [COUNT [OPTION...]]
set -euo pipefail
batch=$1
count=${2:-1000000}
shift $(($# < 2 ? $# : 2))
runs=${BATCH_THROUGHPUT_RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=$work/cases.tsv

python3 "$(dirname "$0")/../tests/model/generate_cases.py" "$count" 7 --mix ordinary >"$cases"

# Wall and user seconds of one run, on one line.
timed() {
    local TIMEFORMAT='%R %U'
    { time LC_ALL=C "$batch" "$@" <"$cases" >/dev/null; } 2>&1
}

if (($# == 0)); then
    read -r wall user < <(timed)
    echo "kitchenplan-batch: $count cases in $wall s wall, $user s user"
    exit 0
fi

: >"$work/plain"
: >"$work/options"
for ((i = 0; i < runs; i++)); do
    timed >>"$work/plain"
    timed "$@" >>"$work/options"
done
median() {  # file column: the median of that column
    sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print v[int((NR + 1) / 2)] }'
}
plain=$(median "$work/plain" 2)
options=$(median "$work/options" 2)
echo "kitchenplan-batch: $count cases, median of $runs runs, user seconds"
echo "  plain mode: $plain s"
echo "  $*: $options s"
awk -v a="$options" -v b="$plain" 'BEGIN { printf "  ratio: %.2f\n", a / b }'
