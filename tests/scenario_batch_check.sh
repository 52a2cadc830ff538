#!/usr/bin/env bash
# kitchenplan-batch --scenario against --explain on standard input: each file
# must get, byte for byte, the line its cells give there at its prices and E;
# a refused file is named on standard error, the others still answered, and
# the status is 2; a lost standard output is status 74.
# Usage: scenario_batch_check.sh PATH/TO/kitchenplan-batch CASES.tsv
set -euo pipefail
batch=${1:?usage: scenario_batch_check.sh PATH/TO/kitchenplan-batch CASES.tsv}
cases=${2:?usage: scenario_batch_check.sh PATH/TO/kitchenplan-batch CASES.tsv}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
fail() {
    printf 'FAIL %s\n' "$*"
    fails=$((fails + 1))
}

# One scenario per case, at prices and E that vary from case to case, with
# the prices written as a user types them (a comma, a point, two decimals).
python3 - "$cases" "$work" <<'PY'
import json, sys
cases, work = sys.argv[1], sys.argv[2]
prices = [("15", "12,5"), ("18", "11,40"), ("0.5", "1000000"), ("7,25", ".5")]
expands = [10, 25, 1, 1000]
lines = open(cases, encoding="utf-8").read().split("\n")
n = 0
with open(f"{work}/options", "w") as options:
    for line in lines:
        if not line:
            continue
        cells = line.split("\t")
        a, b = prices[n % len(prices)]
        e = expands[n % len(expands)]
        doc = {"kitchenplan": 1, "name": f"case {n}", "cells": cells,
               "prices": {"a": a, "b": b}, "expand": e}
        with open(f"{work}/case{n}.kitchenplan", "w", encoding="utf-8") as f:
            json.dump(doc, f, ensure_ascii=False)
        options.write(f"{n}\t{a}\t{b}\t{e}\n")
        n += 1
PY

files=()
: >"$work/expected"
while IFS=$'\t' read -r n a b e; do
    files+=("$work/case$n.kitchenplan")
    sed -n "$((n + 1))p" "$cases" |
        LC_ALL=C "$batch" --explain --price-a "$a" --price-b "$b" --expand "$e" >>"$work/expected"
done <"$work/options"

set +e
LC_ALL=C "$batch" --scenario "${files[@]}" >"$work/got" 2>"$work/err"
status=$?
set -e
[[ $status == 0 ]] || fail "all good files: status $status"
if ! cmp -s "$work/got" "$work/expected"; then
    diff "$work/got" "$work/expected" >"$work/diff" || true
    fail "answers differ from --explain: $(cut -c 1-300 "$work/diff")"
fi
[[ ! -s "$work/err" ]] || fail "unexpected standard error: $(cat "$work/err")"

# Refused files among good ones: named with their reason, the rest answered
# in order.
printf '{"kitchenplan": 1, "cells": ["1"]}' >"$work/short.kitchenplan"
printf '\xef\xbb\xbf{"kitchenplan": 1, "cells": ["61","85","32","0","60","51","0","37"]}' \
    >"$work/bom.kitchenplan"
set +e
LC_ALL=C "$batch" --scenario "$work/short.kitchenplan" "${files[0]}" "$work/none.kitchenplan" \
    "$work" "${files[1]}" >"$work/got" 2>"$work/err"
status=$?
set -e
[[ $status == 2 ]] || fail "refused files: status $status, wanted 2"
head -n 2 "$work/expected" >"$work/want"
cmp -s "$work/got" "$work/want" || fail "refused files: the good ones not answered in order"
for want in "«$work/short.kitchenplan» не открыт: в «cells» 1 ячеек, а должно быть восемь." \
    "«$work/none.kitchenplan» не открыт: No such file or directory." \
    "«$work» не открыт: Is a directory."; do
    grep -qF -- "$want" "$work/err" || fail "standard error lacks '$want': $(cat "$work/err")"
done
[[ $(wc -l <"$work/err") == 3 ]] || fail "one line per refused file wanted: $(cat "$work/err")"

# A byte-order mark (a file saved by a Windows editor) opens.
printf '61\t85\t32\t0\t60\t51\t0\t37\n' | LC_ALL=C "$batch" --explain >"$work/want"
LC_ALL=C "$batch" --scenario "$work/bom.kitchenplan" >"$work/got" || fail "bom: status $?"
cmp -s "$work/got" "$work/want" || fail "bom: answer differs"

# Standard output lost: status 74, as for the other modes.
if [[ -w /dev/full ]]; then
    set +e
    LC_ALL=C "$batch" --scenario "${files[0]}" >/dev/full 2>"$work/err"
    status=$?
    set -e
    [[ $status == 74 ]] || fail "/dev/full: status $status, wanted 74"
fi

if ((fails > 0)); then
    printf '%d scenario batch check(s) failed\n' "$fails"
    exit 1
fi
echo "scenario batch: ${#files[@]} files answered as --explain answers them"
