#!/usr/bin/env bash
# The batch front end's contract, on the real binary: fields, escaping, bad
# lines, exit status, locale. Usage: batch_contract.sh PATH/TO/kitchenplan-batch
set -euo pipefail
batch=${1:?usage: batch_contract.sh PATH/TO/kitchenplan-batch}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fails=0
tab=$'\t'

check() {  # name expected-status expected-stdout input [stderr-pattern]
    local name=$1 want_status=$2 want_out=$3 input=$4 err_pattern=${5:-}
    local out status err=$work/stderr
    out=$(
        set +e
        printf '%s' "$input" | LC_ALL=C "$batch" 2>"$err"
        echo "status=$?"
    )
    status=${out##*status=}
    out=${out%status=*}
    if [[ "$status" != "$want_status" || "$out" != "$want_out" ]]; then
        printf 'FAIL %s: status %s, output:\n%s\nwanted status %s, output:\n%s\n' \
            "$name" "$status" "$out" "$want_status" "$want_out"
        fails=$((fails + 1))
    elif [[ -n "$err_pattern" ]] && ! grep -q -- "$err_pattern" "$err"; then
        printf 'FAIL %s: standard error lacks "%s":\n%s\n' "$name" "$err_pattern" "$(cat "$err")"
        fails=$((fails + 1))
    elif [[ -z "$err_pattern" && -s "$err" ]]; then
        printf 'FAIL %s: unexpected standard error:\n%s\n' "$name" "$(cat "$err")"
        fails=$((fails + 1))
    fi
}

worked="61${tab}85${tab}32${tab}0${tab}60${tab}51${tab}0${tab}37"
zeros="0${tab}0${tab}0${tab}0${tab}0${tab}0${tab}0${tab}0"
bad_entry='Введены не корректные\r\nначальные данные.'

check worked_example 0 "message${tab}32  28"$'\n' "$worked"$'\n'
check last_line_without_lf 0 "message${tab}32  28"$'\n' "$worked"
check all_zeros 0 "error${tab}Floating point division by zero."$'\n' "$zeros"$'\n'
check bad_entry_escaped 0 "message${tab}${bad_entry}"$'\n' "${worked/61/6.1}"$'\n'
check crlf_line_is_a_bad_entry 0 "message${tab}${bad_entry}"$'\n' "$worked"$'\r\n'
check empty_input 0 "" ""
check short_line_named 2 "message${tab}32  28"$'\n' "1${tab}2"$'\n'"$worked"$'\n' "line 1:"
check long_line_named 2 "" "$worked${tab}9"$'\n' "line 1:"
check later_bad_line_named 2 "message${tab}32  28"$'\n' "$worked"$'\n\n' "line 2:"
check scientific_result_with_point 0 \
    "message${tab}1675501502  1.26568891389938E15"$'\n' \
    "2218${tab}2219${tab}-26${tab}-76${tab}-1675499379${tab}-1676254790${tab}-21${tab}-57"$'\n'

# Every case stands alone: an error leaves nothing behind for the next line.
check independent_cases 0 \
    "error${tab}Floating point division by zero."$'\n'"message${tab}32  28"$'\n' \
    "$zeros"$'\n'"$worked"$'\n'

if ! "$batch" --help | grep -q 'TAB'; then
    echo "FAIL help: --help does not describe the input"
    fails=$((fails + 1))
fi
if "$batch" --bogus </dev/null >/dev/null 2>&1; then
    echo "FAIL unknown_argument: accepted"
    fails=$((fails + 1))
fi

if ((fails)); then
    echo "batch contract: $fails failed"
    exit 1
fi
echo "batch contract: all checks passed"
