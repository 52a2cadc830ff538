#!/usr/bin/env bash
# Started on a real X display without XDG_RUNTIME_DIR (as under su, cron or
# a bare X session), the program prints nothing: Qt's notice that it picked
# a runtime folder of its own is nothing a user can act on.
# Usage: quiet_start_check.sh PATH_TO_KITCHENPLAN
set -u
program=${1:?usage: quiet_start_check.sh PATH_TO_KITCHENPLAN}
source "$(dirname "$0")/../../scripts/xvfb.sh"
work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
start_xvfb "$work" || exit 1
# The window is up and idle well before the timeout ends it (status 124).
status=0
env -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 3 "$program" \
    >"$work/out" 2>"$work/err" || status=$?
output=$(cat "$work/out" "$work/err")
if [[ $status -ne 124 ]]; then
    echo "FAIL: the program ended with status $status instead of running: $output"
    exit 1
fi
if [[ -n $output ]]; then
    echo "FAIL: the program printed at start-up:"
    printf '%s\n' "$output"
    exit 1
fi
echo "quiet start: ok"
