#!/usr/bin/env bash
# The WebAssembly build against the native one, measured: the calculation in
# node against the native program (kitchenplan-batch, plain mode, the same
# generated cases, the same machine), the page core's time per key, and the
# size of what a browser loads.
# Usage: bench/wasm.sh NATIVE_BUILD WASM_BUILD [COUNT]
#   e.g. bench/wasm.sh build build-wasm 1000000
set -euo pipefail
native=$1
wasm=$2
count=${3:-1000000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cases=$work/cases.tsv
python3 "$here/../tests/model/generate_cases.py" "$count" 7 --mix ordinary >"$cases"

seconds() {  # the user and system seconds of a command, on one line
    local TIMEFORMAT='%U %S'
    { time "$@" <"$cases" >/dev/null; } 2>&1
}
median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
runs=${WASM_BENCH_RUNS:-3}
: >"$work/native"
: >"$work/wasm"
for ((i = 0; i < runs; i++)); do
    LC_ALL=C seconds "$native/kitchenplan-batch" | awk '{print $1 + $2}' >>"$work/native"
    seconds node "$wasm/kitchenplan-batch.js" | awk '{print $1 + $2}' >>"$work/wasm"
done
n=$(median <"$work/native")
w=$(median <"$work/wasm")
echo "calculation, $count cases (medians of $runs): native $n s, node $w s:" \
    "$(awk -v w="$w" -v n="$n" 'BEGIN {printf "%.2f", w / n}') times"

node "$here/wasm_core_bench.js" "$wasm/site" 1000

size() { stat -c %s "$1"; }
gz() { gzip -9c "$1" | wc -c; }
total=0
zipped=0
for file in "$wasm"/site/*; do
    total=$((total + $(size "$file")))
    zipped=$((zipped + $(gz "$file")))
done
echo "the page and everything it loads: $((total / 1024)) KiB, gzipped $((zipped / 1024)) KiB"
echo "core alone (.wasm + .js): $((($(size "$wasm/site/kitchenplan-core.wasm") + $(size "$wasm/site/kitchenplan-core.js")) / 1024)) KiB," \
    "gzipped $((($(gz "$wasm/site/kitchenplan-core.wasm") + $(gz "$wasm/site/kitchenplan-core.js")) / 1024)) KiB"
echo "batch (.wasm + .js): $((($(size "$wasm/kitchenplan-batch.wasm") + $(size "$wasm/kitchenplan-batch.js")) / 1024)) KiB"
