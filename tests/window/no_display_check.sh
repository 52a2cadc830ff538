#!/usr/bin/env bash
# Starts the program with no display and no Qt platform set. It must refuse
# in one line that says how to run it under xvfb-run, and exit with status 1,
# instead of letting the toolkit abort.
set -u
program=${1:?usage: no_display_check.sh PATH_TO_KITCHENPLAN}

output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$program" 2>&1)
status=$?

fail() {
    echo "FAIL: $1" >&2
    printf '%s\n' "--- output ---" "$output" >&2
    exit 1
}

[ "$status" -eq 1 ] || fail "exit status $status, expected 1"
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || fail "expected exactly one line of output"
case $output in
    *xvfb-run*) ;;
    *) fail "the line does not say how to run under xvfb-run" ;;
esac
echo "ok: $output"
