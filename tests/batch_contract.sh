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

# Read whole, then tested: grep -q ending the pipe early would fail it at random.
help_text=$("$batch" --help)
for word in TAB --price-a --price-b --expand --min-a --max-b orders value_text price_range_a integer_hull expansion; do
    if ! grep -qF -- "$word" <<<"$help_text"; then
        echo "FAIL help: --help does not mention $word"
        fails=$((fails + 1))
    fi
done
# An entry pasted twice shows as its first line twice.
while IFS= read -r line; do
    echo "FAIL help: written more than once: $line"
    fails=$((fails + 1))
done < <(awk '/^[^ ]/ && seen[$0]++ == 1' <<<"$help_text")
# Two entries run together show as a line far wider than a terminal.
while IFS= read -r line; do
    if ((${#line} > 79)); then
        printf 'FAIL help: a line of %d characters: %s\n' "${#line}" "$line"
        fails=$((fails + 1))
    fi
done <<<"$help_text"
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

# The options of --explain. A good value changes only what it names; a wrong
# one, or one without --explain, is named with status 2 before any case is
# read: nothing on standard output.
explained() {  # arguments...: the --explain line of the worked example
    printf '%s\n' "$worked" | LC_ALL=C "$batch" "$@"
}
option_check() {  # name want-status want-stdout-part stderr-part arguments...
    local name=$1 want_status=$2 want_out=$3 err_part=$4 out status=0
    shift 4
    out=$(explained "$@" 2>"$work/stderr") || status=$?
    if [[ $status != "$want_status" ]]; then
        printf 'FAIL %s: status %s, wanted %s\n' "$name" "$status" "$want_status"
        fails=$((fails + 1))
    elif [[ -n "$want_out" && "$out" != *"$want_out"* ]] || [[ -z "$want_out" && -n "$out" ]]; then
        printf 'FAIL %s: output:\n%s\nwanted it to hold: %s\n' "$name" "$out" "${want_out:-nothing}"
        fails=$((fails + 1))
    elif [[ -n "$err_part" ]] && ! grep -qF -- "$err_part" "$work/stderr"; then
        printf 'FAIL %s: standard error lacks "%s":\n%s\n' "$name" "$err_part" "$(cat "$work/stderr")"
        fails=$((fails + 1))
    elif [[ -z "$err_part" && -s "$work/stderr" ]]; then
        printf 'FAIL %s: unexpected standard error:\n%s\n' "$name" "$(cat "$work/stderr")"
        fails=$((fails + 1))
    fi
}
no_orders='"orders":{"min_a":null,"max_a":null,"min_b":null,"max_b":null}}'
defaults='"prices":{"a":"15","b":"12.5"},"expand_percent":10,'$no_orders
option_check explain_defaults 0 "$defaults" "" --explain
option_check defaults_given_explicitly 0 "$defaults" "" --explain --price-a 15.00 --price-b 12,50 --expand 10
option_check all_three 0 '"prices":{"a":"20","b":"10.5"},"expand_percent":25,' "" \
    --explain --price-a 20 --price-b 10.5 --expand 25
option_check equals_form_and_comma_before_explain 0 \
    '"prices":{"a":"20","b":"10.5"},"expand_percent":25,' "" \
    --price-a=20 --price-b=10,5 --expand=25 --explain
option_check cents_and_limits 0 '"prices":{"a":"0.01","b":"1000000"},"expand_percent":1000,' "" \
    --explain --price-a .01 --price-b 1000000 --expand 1000
# Bounds are echoed as given, null where none was; the rest keeps its place.
option_check bounds_echoed 0 '"expand_percent":10,"orders":{"min_a":5,"max_a":40,"min_b":0,"max_b":null}}' "" \
    --explain --min-a 5 --max-a=40 --min-b 0
# The worked example at 20 and 10.50: the best plan and its value move with the prices.
option_check best_plan_at_given_prices 0 '"x":32,"y":28,"value":934.0,"value_text":"934"' "" \
    --explain --price-a 20 --price-b 10.50
while IFS='|' read -r name message arguments; do
    # shellcheck disable=SC2086 # the arguments are split on purpose
    option_check "$name" 2 "" "$message" $arguments
done <<'EOF_CASES'
price_a_zero|--price-a '0'|--explain --price-a 0
price_b_negative|--price-b '-1'|--explain --price-b -1
price_above_limit|--price-a '1000000.01'|--explain --price-a 1000000.01
three_decimals|--price-b '12.505'|--explain --price-b 12.505
not_a_number|--price-a 'abc'|--explain --price-a abc
exponent_is_not_a_price|--price-a '1e3'|--explain --price-a 1e3
price_missing|--price-b|--explain --price-b
price_empty_after_equals|--price-a|--explain --price-a=
expand_zero|--expand '0'|--explain --expand 0
expand_too_large|--expand '1001'|--explain --expand 1001
expand_not_whole|--expand '2.5'|--explain --expand 2.5
expand_missing|--expand|--explain --expand
option_twice|--price-a given twice|--explain --price-a 1 --price-a=2
price_without_explain|--price-a works only with --explain|--price-a 20
expand_without_explain|--expand works only with --explain|--expand=5
expand_loss_of_everything|--expand '-100'|--explain --expand -100
bound_negative|--min-a '-1'|--explain --min-a -1
bound_above_int32|--max-b '2147483648'|--explain --max-b 2147483648
bound_not_whole|--max-a '2.5'|--explain --max-a 2.5
bound_missing|--min-b|--explain --min-b
least_above_greatest|--min-a 41 is above --max-a 40|--explain --max-a 40 --min-a 41
bound_without_explain|--max-b works only with --explain|--max-b 3
EOF_CASES

# A user at a terminal is told what the program waits for; a pipe or a file
# gets no such line (the checks above want standard error empty).
tty_err=$(python3 - "$batch" <<'EOF_PY'
import os, pty, subprocess, sys
master, slave = pty.openpty()
run = subprocess.Popen([sys.argv[1]], stdin=slave, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, env={**os.environ, "LC_ALL": "C"})
os.close(slave)
os.write(master, b"\x04")  # Ctrl+D at the start of a line: the end of the input
err = run.communicate(timeout=20)[1].decode()
print(f"{err}status={run.returncode}")
EOF_PY
)
if [[ "$tty_err" != $'kitchenplan-batch: reading cases from standard input, one per line'*$'Ctrl+D\nstatus=0' ]]; then
    printf 'FAIL terminal_hint: standard error and status:\n%s\n' "$tty_err"
    fails=$((fails + 1))
fi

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
