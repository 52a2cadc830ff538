#!/usr/bin/env bash
# Two builds of kitchenplan-batch must answer alike: feeds the same generated
# cases to a reference build (the native one, x87) and to another (the one
# with the extended arithmetic in software, the `soft` preset; the
# WebAssembly one under node, the `wasm` preset), in the plain mode and with
# --explain, with and without what-if options, and requires byte-identical
# answers, messages and exit statuses.
# Usage: batch_agreement.sh LABEL REFERENCE OTHER [COUNT] [SEED]
# REFERENCE and OTHER are commands, split at spaces:
#   batch_agreement.sh wasm build/kitchenplan-batch "node build-wasm/kitchenplan-batch.js"
set -euo pipefail
label=$1
read -r -a hard <<<"$2"
read -r -a soft <<<"$3"
count=${4:-200000}
seed=${5:-2027}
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

run() {  # run NAME OPTION... -- COMMAND...: answers, messages and status into $work/NAME.*
    local name=$1 status=0 options=()
    shift
    while [[ $1 != -- ]]; do
        options+=("$1")
        shift
    done
    shift
    LC_ALL=C "$@" "${options[@]}" <"$cases" >"$work/$name.out" 2>"$work/$name.err" || status=$?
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
    run "$mode.hard" "${options[@]}" -- "${hard[@]}"
    run "$mode.soft" "${options[@]}" -- "${soft[@]}"
    for part in out err status; do
        if ! cmp -s "$work/$mode.hard.$part" "$work/$mode.soft.$part"; then
            echo "$label: $mode: the $part differs from the reference's; first differences:"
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
        echo "$label: no case answered \"$kind\""
        failed=1
    fi
done

((failed == 0)) && echo "$label: $lines cases, plain, --explain and --explain with" \
    "prices and expansion: identical ($((SECONDS - start)) s)"
((failed == 0))
