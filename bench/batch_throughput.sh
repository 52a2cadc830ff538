#!/usr/bin/env bash
# Times kitchenplan-batch on generated cases (default one million): a mix of
# solvable grids, division errors and bad entries, as a regression run sees
# (tests/model/generate_cases.py --mix ordinary). Extra arguments go to the
# program: `--explain` times the explained mode.
# Usage: batch_throughput.sh PATH/TO/kitchenplan-batch [COUNT [OPTION...]]
set -euo pipefail
batch=$1
count=${2:-1000000}
shift $(($# < 2 ? $# : 2))
cases=$(mktemp)
trap 'rm -f "$cases"' EXIT

python3 "$(dirname "$0")/../tests/model/generate_cases.py" "$count" 7 --mix ordinary >"$cases"

TIMEFORMAT="kitchenplan-batch $*: $count cases in %R s wall, %U s user"
time LC_ALL=C "$batch" "$@" <"$cases" >/dev/null
