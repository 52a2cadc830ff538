#!/usr/bin/env bash
# The whole program with the extended arithmetic in software against the x87:
# feeds the same generated cases to a kitchenplan-batch built as usual and to
# one built with KITCHENPLAN_SOFT_EXTENDED=ON (the `soft` preset), in the
# plain mode and with --explain, with and without what-if options, and
# requires byte-identical answers, messages and exit statuses.
# Usage: soft_extended_check.sh HARDWARE_BATCH SOFTWARE_BATCH [COUNT] [SEED]
set -euo pipefail
hard=$1
soft=$2
count=${3:-200000}
seed=${4:-2027}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
start=$SECONDS

# Grids of every kind (nearly parallel lines, huge results, bad entries of
# every spelling, both division errors), shop-floor grids, grids of 32-bit
# entries, and the examples.
cases=$work/cases.tsv
python3 "$here/model/generate_cases.py" $((count / 2)) "$seed" --mix all >"$cases"
python3 "$here/model/generate_cases.py" $((count / 4)) "$((seed + 1))" --mix ordinary >>"$cases"
python3 "$here/model/generate_cases.py" $((count / 4)) "$((seed + 2))" --mix wide >>"$cases"
cat "$here/../examples/cases.tsv" >>"$cases"
lines=$(wc -l <"$cases")

run() {  # run NAME BATCH OPTION...: answers, messages and status into $work/NAME.*
    local name=$1 batch=$2 status=0
    shift 2
    LC_ALL=C "$batch" "$@" <"$cases" >"$work/$name.out" 2>"$work/$name.err" || status=$?
    echo "$status" >"$work/$name.status"
}

modes=("plain" "explain" "explain-whatif")
options_of() {
    case $1 in
        plain) ;;
        explain) echo --explain ;;
        explain-whatif) echo --explain --price-a 20 --price-b 10.5 --expand 25 ;;
    esac
}

failed=0
for mode in "${modes[@]}"; do
    read -r -a options <<<"$(options_of "$mode")"
    run "$mode.hard" "$hard" "${options[@]}"
    run "$mode.soft" "$soft" "${options[@]}"
    for part in out err status; do
        if ! cmp -s "$work/$mode.hard.$part" "$work/$mode.soft.$part"; then
            echo "soft extended check: $mode: the software build's $part differs; first differences:"
            diff "$work/$mode.hard.$part" "$work/$mode.soft.$part" >"$work/diff" || true
            sed -n 1,10p "$work/diff"
            failed=1
        fi
    done
done

# The cases must have reached what they are meant to reach.
answers=$(cut -f2 "$work/plain.hard.out" | sort | uniq -c)
for kind in "Floating point division by zero." "Invalid floating point operation." \
    "Введены не корректные"; do
    if [[ $answers != *"$kind"* ]]; then
        echo "soft extended check: no case answered \"$kind\""
        failed=1
    fi
done

((failed == 0)) && echo "soft extended check: $lines cases, plain, --explain and --explain with" \
    "prices and expansion: identical ($((SECONDS - start)) s)"
((failed == 0))
