#!/usr/bin/env bash
# Starts the program with no display, with an X display that nothing serves
# and with a Wayland display without a compositor. Each time it must refuse
# in one line that says why and how to run it under xvfb-run, and exit with
# status 1, instead of letting the toolkit abort with its diagnostics. The
# line run.sh prints before building (scripts/display.sh) must be the same.
set -u
program=${1:?usage: no_display_check.sh PATH_TO_KITCHENPLAN}
source "$(dirname "$0")/../../scripts/display.sh"
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT

# A display number nothing listens on.
number=90
while [ -S "/tmp/.X11-unix/X$number" ] || grep -q "@/tmp/.X11-unix/X$number\$" /proc/net/unix; do
    number=$((number + 1))
done

failures=0
check() {  # check DESCRIPTION REASON [--no-runtime] ENVIRONMENT...
    local description=$1 reason=$2 output status expected
    shift 2
    local environment=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
    if [[ ${1:-} == --no-runtime ]]; then
        environment+=(-u XDG_RUNTIME_DIR)
        shift
    else
        environment+=(XDG_RUNTIME_DIR="$runtime")
    fi
    output=$(env "${environment[@]}" "$@" timeout 20 "$program" 2>&1)
    status=$?
    expected=$(env "${environment[@]}" "$@" \
        bash -c 'source "$1"; display_unreachable && no_display_line "$2"' _ \
        "$(dirname "$0")/../../scripts/display.sh" "$program")
    local problem=
    if [ "$status" -ne 1 ]; then
        problem="exit status $status, expected 1"
    elif [ "$(printf '%s\n' "$output" | wc -l)" -ne 1 ]; then
        problem="expected exactly one line of output"
    elif [[ $output != *xvfb-run* || $output != *"($reason)"* ]]; then
        problem="the line does not say \"$reason\" and how to run under xvfb-run"
    elif [ "$output" != "$expected" ]; then
        problem="run.sh would say otherwise: $expected"
    fi
    if [ -n "$problem" ]; then
        echo "FAIL: $description: $problem" >&2
        printf '%s\n' "--- output ---" "$output" >&2
        failures=$((failures + 1))
    else
        echo "ok: $description: $output"
    fi
}

check "no display" "DISPLAY is not set"
check "X display nobody serves" "DISPLAY=:$number cannot be reached" DISPLAY=":$number"
check "Wayland display without compositor" "WAYLAND_DISPLAY=kitchenplan-none cannot be reached" \
    WAYLAND_DISPLAY=kitchenplan-none
# Without XDG_RUNTIME_DIR the Wayland library has a line of its own to say,
# which must not come before the program's.
check "Wayland display, no runtime folder" "WAYLAND_DISPLAY=kitchenplan-none cannot be reached" \
    --no-runtime WAYLAND_DISPLAY=kitchenplan-none
check "both displays unreachable" \
    "DISPLAY=:$number and WAYLAND_DISPLAY=kitchenplan-none cannot be reached" \
    --no-runtime DISPLAY=":$number" WAYLAND_DISPLAY=kitchenplan-none
((failures == 0))
