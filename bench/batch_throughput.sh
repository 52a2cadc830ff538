#!/usr/bin/env bash
# Times kitchenplan-batch on generated cases (default one million): a mix of
# solvable grids, division errors and bad entries, as a regression run sees.
# Usage: batch_throughput.sh PATH/TO/kitchenplan-batch [COUNT]
set -euo pipefail
batch=$1
count=${2:-1000000}
cases=$(mktemp)
trap 'rm -f "$cases"' EXIT

awk -v n="$count" 'BEGIN {
    srand(7);
    for (i = 0; i < n; i++) {
        line = "";
        for (c = 0; c < 8; c++) {
            r = rand();
            if (r < 0.15) v = 0; else if (r < 0.995) v = int(rand() * 120) + 1; else v = "2.5";
            line = line (c ? "\t" : "") v;
        }
        print line;
    }
}' >"$cases"

TIMEFORMAT="kitchenplan-batch: $count cases in %R s wall, %U s user"
time LC_ALL=C "$batch" <"$cases" >/dev/null
