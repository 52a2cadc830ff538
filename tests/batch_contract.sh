#!/usr/bin/env bash
# The batch front end's contract, on the real binary: fields, escaping, bad
# lines, line ends, exit status, locale, lost input and output, arguments.
# Usage: batch_contract.sh PATH/TO/kitchenplan-batch [VERSION]
set -euo pipefail
batch=${1:?usage: batch_contract.sh PATH/TO/kitchenplan-batch [VERSION]}
version=${2:-}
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

# Files saved on Windows: CR LF, a byte-order mark, a last line ending in CR.
division="error${tab}Floating point division by zero."
check crlf_lines 0 "message${tab}32  28"$'\n'"$division"$'\n' "$worked"$'\r\n'"$zeros"$'\r\n'
check cr_before_end_of_input 0 "$division"$'\n' "$zeros"$'\r'
check byte_order_mark_at_start 0 "$division"$'\n'"message${tab}32  28"$'\n' \
    $'\xEF\xBB\xBF'"$zeros"$'\r\n'"$worked"$'\r\n'
check byte_order_mark_later_is_text 0 "message${tab}32  28"$'\n'"message${tab}${bad_entry}"$'\n' \
    "$worked"$'\n\xEF\xBB\xBF'"$worked"$'\n'
check second_cr_is_text 0 "message${tab}${bad_entry}"$'\n' "$worked"$'\r\r\n'
check cr_inside_a_cell_is_text 0 "message${tab}${bad_entry}"$'\n' "${worked/85/8$'\r'5}"$'\n'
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

# Lost input or output: status 74 and a message naming the stream and why,
# never a silent 0. A little output fails only at the final flush; a lot
# fails on the way.
io_check() {  # name pattern command...: runs the command, wants status 74
    local name=$1 pattern=$2 status=0
    shift 2
    "$@" 2>"$work/stderr" || status=$?
    if [[ $status != 74 ]]; then
        printf 'FAIL %s: status %s, wanted 74\n' "$name" "$status"
        fails=$((fails + 1))
    elif ! grep -q -- "$pattern" "$work/stderr"; then
        printf 'FAIL %s: standard error lacks "%s":\n%s\n' "$name" "$pattern" "$(cat "$work/stderr")"
        fails=$((fails + 1))
    fi
}
printf '%s\n' "$worked" >"$work/one.tsv"
for _ in $(seq 5000); do printf '%s\n' "$worked"; done >"$work/many.tsv"
if [[ -w /dev/full ]]; then
    io_check full_device_final_flush "cannot write standard output: No space left" \
        sh -c '"$1" <"$2" >/dev/full' - "$batch" "$work/one.tsv"
    io_check full_device_on_the_way "cannot write standard output: No space left" \
        sh -c '"$1" <"$2" >/dev/full' - "$batch" "$work/many.tsv"
    io_check help_to_full_device "cannot write standard output" \
        sh -c '"$1" --help >/dev/full' - "$batch"
fi
io_check closed_output "cannot write standard output" \
    sh -c '"$1" <"$2" >&-' - "$batch" "$work/one.tsv"
io_check directory_as_input "cannot read standard input" sh -c '"$1" <"$2" >/dev/null' - "$batch" "$work"
io_check closed_input "cannot read standard input" sh -c '"$1" <&- >/dev/null' - "$batch"

help=$("$batch" --help)
if ! grep -q 'TAB' <<<"$help"; then
    echo "FAIL help: --help does not describe the input"
    fails=$((fails + 1))
fi
argument_check() {  # name unexpected-argument arguments...: wants status 2 naming it
    local name=$1 unexpected=$2 status=0
    shift 2
    "$batch" "$@" </dev/null >/dev/null 2>"$work/stderr" || status=$?
    if [[ $status != 2 ]] || ! grep -qF -- "unexpected argument '$unexpected'" "$work/stderr"; then
        printf 'FAIL %s: status %s, standard error:\n%s\n' "$name" "$status" "$(cat "$work/stderr")"
        fails=$((fails + 1))
    fi
}
argument_check unknown_argument --bogus --bogus
argument_check argument_after_help extra --help extra
argument_check second_mode --help --version --help

version_out=$("$batch" --version) || {
    echo "FAIL version: exit status $?"
    fails=$((fails + 1))
}
if [[ -n "$version" && "$version_out" != "kitchenplan-batch $version" ]]; then
    echo "FAIL version: printed '$version_out', wanted 'kitchenplan-batch $version'"
    fails=$((fails + 1))
fi

if ((fails)); then
    echo "batch contract: $fails failed"
    exit 1
fi
echo "batch contract: all checks passed"
