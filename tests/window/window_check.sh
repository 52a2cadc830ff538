#!/usr/bin/env bash
# The real window under a virtual X server (Xvfb), driven with xdotool:
#   1. starts BUILD_DIR/kitchenplan and waits for the window "Form1";
#   2. presses "Расчитать" with the eight "0" entries and expects the error
#      report (a box captioned "kitchenplan" with the red error icon), which
#      it closes with Enter;
#   3. types the worked example into the grid (column 1: 61 85 32 0, column 2:
#      60 51 0 37), the last entry without Enter, presses the button and
#      expects the plain result box (no icon), which it closes;
#   4. presses F9 and expects the analysis window "Разбор расчёта", closes it,
#      opens it again from the grid's context menu (right click on a cell,
#      Down, Enter), types a grid whose answer is "0  0" (59 107 85 14 |
#      101 115 51 46) while it is open, and expects the button still to give
#      the plain result box; then closes the analysis window;
#   5. closes the main window as a window manager would (WM_DELETE_WINDOW)
#      and expects the program to end with status 0.
#
# Usage: tests/window/window_check.sh BUILD_DIR
#   KITCHENPLAN_SCREENSHOT=FILE  also saves a PNG of the window with the worked
#                                example typed in (docs/window.png is made so:
#                                KITCHENPLAN_SCREENSHOT=docs/window.png
#                                bash tests/window/window_check.sh build).
#   KITCHENPLAN_ANALYSIS_SCREENSHOTS=DIR  also saves DIR/analysis.png (the
#                                analysis of the worked example) and
#                                DIR/analysis-zero.png (of the "0  0" grid).
# Needs Xvfb, xdotool, xwininfo (x11-utils), import and convert (imagemagick)
# and python3 (which sends WM_DELETE_WINDOW through libX11). Every wait has a
# time limit, and the whole check is cut off after two minutes. Exits 0 when
# everything was seen as expected, otherwise 1 with a line saying what was not.
set -euo pipefail

if [ -z "${WINDOW_CHECK_LIMITED:-}" ]; then
    WINDOW_CHECK_LIMITED=1 exec timeout 120 bash "$0" "$@"
fi

build_dir=${1:?usage: tests/window/window_check.sh BUILD_DIR}
program=$build_dir/kitchenplan
screenshot=${KITCHENPLAN_SCREENSHOT:-}
analysis_shots=${KITCHENPLAN_ANALYSIS_SCREENSHOTS:-}

fail() {
    echo "window_check: FAIL: $*" >&2
    if [ -s "${work:-/nonexistent}/program.log" ]; then
        echo "--- program output ---" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

for tool in Xvfb xdotool xwininfo import convert python3 timeout; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$program" ] || fail "$program does not exist; build it first"

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'fail "cut off after two minutes"' TERM

source "$(dirname "$0")/../../scripts/xvfb.sh"
start_xvfb "$work" || fail "Xvfb did not start"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# Prints the id of the visible window whose title is exactly $1, waiting up
# to five seconds for it.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

wait_until_gone() {
    for _ in $(seq 100); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable' || return 0
        sleep 0.05
    done
    return 1
}

# Whether window $1 shows any strongly red pixel: the error icon has them,
# nothing else in these boxes does.
shows_red() {
    import -window "$1" "$work/box.png"
    [ "$(convert "$work/box.png" -fx '(r > 0.7 && g < 0.35 && b < 0.35)' -format '%[fx:maxima]' info:)" = 1 ]
}

# Expects one box captioned with the program's title, checks whether it has
# the error icon ($1: error or plain) and closes it with Enter.
expect_box() {
    local box
    box=$(wait_for_window kitchenplan) || fail "no $1 box appeared after the click"
    if [ "$1" = error ]; then
        shows_red "$box" || fail "the box has no error icon, expected the error report"
    else
        ! shows_red "$box" || fail "the box shows the error icon, expected the plain result box"
    fi
    # Centred on the screen. Without a window manager Qt allows for a frame
    # it guesses (10 by 40 pixels), so a few dozen pixels are tolerated.
    local x y w h
    read -r x y w h < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    local dx=$((x + w / 2 - 640)) dy=$((y + h / 2 - 512))
    (( ${dx#-} < 50 && ${dy#-} < 50 )) ||
        fail "the $1 box is not centred on the screen (at $x,$y, $w x $h)"
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key --delay 20 Return
    wait_until_gone "$box" || fail "the $1 box did not close on Enter"
}

# Clicks at ($2, $3) in window $1's client area.
click_at() {
    xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Cell (column, row) of the grid at 8,8; cells are 64 by 24 pixels.
click_cell() {
    click_at "$main" $((8 + $1 * 64 + 32)) $((8 + $2 * 24 + 12))
}

press_button() {
    click_at "$main" $((296 + 37)) $((168 + 12))
}

# Types entries $1..$8 into the data cells, column by column, the last one
# left in the cell's editor.
type_entries() {
    local entries=("$@") i
    for i in "${!entries[@]}"; do
        click_cell $((i / 4 + 1)) $((i % 4 + 1))
        xdotool type --delay 20 -- "${entries[$i]}"
        [ "$i" -lt 7 ] && xdotool key --delay 20 Return
    done
    sleep 0.3
}

# Saves window $1 as $2, on top of everything so that nothing covers it.
save_window() {
    xdotool windowraise "$1"
    sleep 0.5
    import -window "$1" "$2" || fail "could not save the screenshot to $2"
    echo "window_check: saved $2"
}

close_window() {
    python3 "$(dirname "$0")/../../scripts/x11.py" close "$1" || fail "could not ask window $1 to close"
}

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

main=$(wait_for_window Form1) || fail "the window \"Form1\" did not appear"
geometry=$(xwininfo -id "$main")
grep -q 'Absolute upper-left X:  97$' <<<"$geometry" &&
    grep -q 'Absolute upper-left Y:  257$' <<<"$geometry" ||
    fail "the window is not at 97,257: $(grep Absolute <<<"$geometry" | tr -s ' ')"
echo "window_check: window \"Form1\" is up"

press_button
expect_box error
echo "window_check: the eight zeros gave the error report"

# The last entry stays in the cell's editor: the run must read it anyway.
type_entries 61 85 32 0 60 51 0 37

if [ -n "$screenshot" ]; then
    import -window "$main" "$screenshot" || fail "could not save the screenshot to $screenshot"
    echo "window_check: saved $screenshot"
fi

press_button
expect_box plain
echo "window_check: the worked example gave the plain result box"

xdotool windowfocus "$main" 2>/dev/null || true
xdotool key F9
analysis=$(wait_for_window "Разбор расчёта") || fail "F9 did not open the analysis window"
echo "window_check: F9 opened the analysis window"
[ -n "$analysis_shots" ] && save_window "$analysis" "$analysis_shots/analysis.png"
close_window "$analysis"
wait_until_gone "$analysis" || fail "the analysis window did not close"

xdotool windowraise "$main"
xdotool mousemove --window "$main" $((8 + 64 + 32)) $((8 + 2 * 24 + 12)) click 3
sleep 0.5
xdotool key --delay 50 Down Return
analysis=$(wait_for_window "Разбор расчёта") ||
    fail "the grid's context menu did not open the analysis window"
echo "window_check: the grid's context menu opened the analysis window"

# Where the screen is too small for both side by side the analysis window
# covers part of the main one; a user would click the main window to the
# front, and so does the check.
xdotool windowraise "$main"
type_entries 59 107 85 14 101 115 51 46
[ -n "$analysis_shots" ] && save_window "$analysis" "$analysis_shots/analysis-zero.png"
xdotool windowraise "$main"
press_button
expect_box plain
echo "window_check: with the analysis window open the button still gave the plain result box"
close_window "$analysis"
wait_until_gone "$analysis" || fail "the analysis window did not close"

close_window "$main"

for _ in $(seq 100); do
    kill -0 "$program_pid" 2>/dev/null || break
    sleep 0.05
done
kill -0 "$program_pid" 2>/dev/null && fail "the program did not end when its window was closed"
set +e
wait "$program_pid"
status=$?
set -e
program_pid=
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "window_check: closing the window ended the program with status 0"
echo "window_check: OK"
