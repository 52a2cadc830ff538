#!/usr/bin/env bash
# The real window under a virtual X server (Xvfb) and a window manager
# (openbox, its titles drawn in red so that they can be measured), driven
# with xdotool:
#   1. starts BUILD_DIR/kitchenplan and waits for the window "Form1", whose
#      frame must stand at 97,257;
#   2. reads the window as it opens: every label of the grid and the caption
#      of the button must be drawn whole, in Liberation Sans at 11 pixels:
#      as wide as ImageMagick sets them in that face (within 2 pixels, for
#      hinting) and clear of the edge they would be cut at;
#   3. presses "Расчитать" with the eight "0" entries and expects the error
#      report (a box captioned "kitchenplan" with the red error icon);
#      minimises it, as a user might, and expects the main window to go with
#      it and both to come back when the main window is activated; closes the
#      box with Enter;
#   4. types the worked example into the grid (column 1: 61 85 32 0, column 2:
#      60 51 0 37), the last entry without Enter, presses the button and
#      expects the plain result box (no icon), whose caption must show as
#      wide as it does in a window 600 pixels wide; closes it;
#   5. presses F9 and expects the analysis window "Разбор расчёта", whose
#      parts a screen reader finds by name (AT-SPI, atspi_check.py); types
#      the price 5 for kitchens A and expects the stability sentence and the
#      chart's description to name the best plan there, 23  37, not 32  28;
#      closes it, opens it again from the grid's context menu (right click on
#      a cell, Down, Enter), types a grid whose answer is "0  0" (59 107 85 14
#      | 101 115 51 46) while it is open, and expects the button still to give
#      the plain result box; opens the curve's list of entries with a click
#      and expects Escape to close the list and not the window; saves the
#      chart through its mnemonics; then closes the analysis window;
#   6. closes the main window as a window manager would (WM_DELETE_WINDOW)
#      and expects the program to end with status 0;
#   7. opens the analysis window on screens from 1024x600 to 1920x1080 at
#      scales 1 to 2, wholly on the screen and clear of the grid's cells; at
#      1366x768 and at 1920x1080 scale 2 types the worked example and a
#      refused price, and expects after each no scroll bar sideways in the
#      window, the button "Цены программы" beside the price fields, at
#      1366x768 the chart and four rows of the candidates in sight without
#      scrolling, and at 1920x1080 scale 2 the main window's grid clear of
#      the analysis window;
#   8. on 1920x1080 at scale 2 moves the main window to x = 960 and expects F9 to open
#      the analysis window beside it (left of it), then, closed, moved to
#      x = 20 and opened again, beside it (right of it).
# Every box must be centred on the screen and transient for the main window.
#
# Usage: tests/window/window_check.sh BUILD_DIR
#   KITCHENPLAN_SCREENSHOT=FILE  also saves a PNG of the window with the worked
#                                example typed in (docs/window.png is made so:
#                                KITCHENPLAN_SCREENSHOT=docs/window.png
#                                bash tests/window/window_check.sh build).
#   KITCHENPLAN_BOX_SCREENSHOT=FILE  saves the result box with its frame.
#   KITCHENPLAN_ANALYSIS_SCREENSHOTS=DIR  also saves DIR/analysis.png (the
#                                analysis of the worked example) and
#                                DIR/analysis-zero.png (of the "0  0" grid).
# Needs Xvfb, openbox, xdotool, xwininfo and xprop (x11-utils), import and
# convert (imagemagick), the Liberation fonts and python3 (which talks to the
# X server through libX11 and measures the screenshots). Every wait has a
# time limit, and the whole check is cut off after two minutes. Exits 0 when
# everything was seen as expected, otherwise 1 with a line saying what was not.
set -euo pipefail

# A D-Bus session of its own, on which the accessibility bus starts when
# the check first asks for it.
if [ -z "${WINDOW_CHECK_LIMITED:-}" ]; then
    WINDOW_CHECK_LIMITED=1 exec timeout 180 dbus-run-session -- bash "$0" "$@"
fi

build_dir=${1:?usage: tests/window/window_check.sh BUILD_DIR}
program=$build_dir/kitchenplan
screenshot=${KITCHENPLAN_SCREENSHOT:-}
box_screenshot=${KITCHENPLAN_BOX_SCREENSHOT:-}
analysis_shots=${KITCHENPLAN_ANALYSIS_SCREENSHOTS:-}
screens_shots=${KITCHENPLAN_SCREENS_SCREENSHOTS:-}
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts

fail() {
    echo "window_check: FAIL: $*" >&2
    if [ -s "${work:-/nonexistent}/program.log" ]; then
        echo "--- program output ---" >&2
        cat "$work/program.log" >&2
    fi
    exit 1
}

for tool in Xvfb openbox xdotool xwininfo xprop import convert fc-match python3 timeout \
    dbus-run-session; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
[ -x "$program" ] || fail "$program does not exist; build it first"

work=$(mktemp -d)
xvfb_pid=
wm_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'fail "cut off after three minutes"' TERM
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || fail "python3-pyatspi is not installed"
# Qt then offers its accessibility tree without waiting for a screen reader.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# An empty home: the program must read and write no settings file there.
home=$work/home
mkdir "$home"
export HOME=$home
unset XDG_CONFIG_HOME

source "$scripts/xvfb.sh"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

# start_display [WIDTHxHEIGHT]: a fresh Xvfb with openbox on it, the ones
# before (and the program on them) stopped. openbox has its usual theme,
# except that window titles are pure red and without a shadow: the only red
# in a title bar is then the caption's text.
start_display() {
    # Each is waited for: an X server still exiting removes its socket, and
    # the new server may have taken the same display number by then.
    local pid
    for pid in "$program_pid" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] || continue
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    program_pid= wm_pid= xvfb_pid=
    rm -rf "$work/display" "$work/runtime"
    start_xvfb "$work" "${1:-1280x1024}" || fail "Xvfb did not start"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    local theme=$work/data/themes/check/openbox-3
    mkdir -p "$theme"
    sed -e '/label\.text\.color:/d' -e '/label\.text\.font:/d' \
        /usr/share/themes/Clearlooks/openbox-3/themerc >"$theme/themerc" ||
        fail "openbox's Clearlooks theme is missing"
    printf '%s\n' 'window.active.label.text.color: #ff0000' \
        'window.inactive.label.text.color: #ff0000' >>"$theme/themerc"
    cat >"$work/rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <theme><name>check</name><titleLayout>NLIMC</titleLayout></theme>
</openbox_config>
XML
    local root attempt
    for attempt in 1 2 3; do
        XDG_DATA_HOME=$work/data openbox --config-file "$work/rc.xml" >"$work/openbox.log" 2>&1 &
        wm_pid=$!
        for _ in $(seq 100); do
            root=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>&1 || true)
            [[ $root == *'window id'* ]] && return 0
            kill -0 "$wm_pid" 2>/dev/null || break
            sleep 0.05
        done
        echo "window_check: openbox did not come up on DISPLAY=$DISPLAY (try $attempt):" \
            "$(cat "$work/openbox.log"); xprop: $root" >&2
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        wm_pid=
        sleep 0.5
    done
    fail "openbox did not start on DISPLAY=$DISPLAY; Xvfb said: $(cat "$work/xvfb.log")"
}
start_display
# Every tool's output is read whole into a variable before it is tested: a
# reader that stops early (grep -q, head) would kill the tool with SIGPIPE,
# and pipefail would then decide the check by timing.
viewable() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    [[ $info == *'Map State: IsViewable'* ]]
}

# Prints the id of the visible window whose title is exactly $1, waiting up
# to five seconds for it.
wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
        id=${id%%$'\n'*}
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
        viewable "$1" || return 0
        sleep 0.05
    done
    return 1
}

# Prints "X Y WIDTH HEIGHT LEFT RIGHT TOP BOTTOM": window $1's client area
# on the screen and the frame the window manager put around it.
geometry_of() {
    local x y w h extents
    read -r x y w h < <(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    extents=$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
    echo "$x $y $w $h ${extents:-0 0 0 0}"
}

# The width in pixels of the red caption text in window $1's title bar.
caption_ink() {
    local x y w h left right top bottom
    read -r x y w h left right top bottom < <(geometry_of "$1")
    ((top > 0)) || fail "window $1 has no title bar"
    import -window root -crop "$((w + left + right))x$top+$((x - left))+$((y - top))" +repage \
        "$work/title.png"
    python3 "$here/ink.py" red "$work/title.png"
}

# Whether window $1 shows any strongly red pixel: the error icon has them,
# nothing else in these boxes does.
shows_red() {
    import -window "$1" "$work/box.png"
    [ "$(convert "$work/box.png" -fx '(r > 0.7 && g < 0.35 && b < 0.35)' -format '%[fx:maxima]' info:)" = 1 ]
}

# Expects one box captioned with the program's title, checks whether it has
# the error icon ($1: error or plain), runs the command $2 on it if given and
# closes it with Enter.
expect_box() {
    local box
    box=$(wait_for_window kitchenplan) || fail "no $1 box appeared after the click"
    local transient
    transient=$(xprop -id "$box" WM_TRANSIENT_FOR)
    grep -qi "# 0x$(printf '%x' "$main")\$" <<<"$transient" ||
        fail "the $1 box is not transient for the main window: $transient"
    if [ "$1" = error ]; then
        shows_red "$box" || fail "the box has no error icon, expected the error report"
    else
        ! shows_red "$box" || fail "the box shows the error icon, expected the plain result box"
    fi
    # A close button only: the box asks (Motif hints: functions move, resize
    # and close; decorations border, resize handle, title and menu) for no
    # minimise or maximise button, and being of fixed size it cannot be
    # maximised. openbox still offers to minimise any dialog.
    local hints actions
    hints=$(xprop -id "$box" _MOTIF_WM_HINTS)
    [[ $hints == *'= 0x3, 0x26, 0x1e,'* ]] || fail "the $1 box asks for more than a close button: $hints"
    actions=$(xprop -id "$box" _NET_WM_ALLOWED_ACTIONS)
    [[ $actions != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "the $1 box can be maximised: $actions"
    # Centred on the screen. Qt places a box by the frame of the window it
    # last saw, not its own, so a few dozen pixels are tolerated.
    local x y w h
    read -r x y w h < <(xwininfo -id "$box" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}')
    local dx=$((x + w / 2 - 640)) dy=$((y + h / 2 - 512))
    (( ${dx#-} < 50 && ${dy#-} < 50 )) ||
        fail "the $1 box is not centred on the screen (at $x,$y, $w x $h)"
    [ -z "${2:-}" ] || "$2" "$box"
    xdotool windowfocus "$box" 2>/dev/null || true
    xdotool key --delay 20 Return
    wait_until_gone "$box" || fail "the $1 box did not close on Enter"
    # The main window takes the keys again, once the program has seen the
    # window manager hand it back (as a user's next keys come later too).
    for _ in $(seq 100); do
        if [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; then
            sleep 0.3
            return 0
        fi
        sleep 0.05
    done
    fail "the main window did not become active again after the $1 box closed"
}

viewable() {
    local info
    info=$(xwininfo -id "$1" 2>/dev/null) || return 1
    [[ $info == *IsViewable* ]]
}

# openbox offers to minimise every dialog, whatever it asks for; a minimised
# box must take the window it blocks with it (which a user can always get
# back), and come back with it.
minimise_and_restore() {
    xdotool windowminimize "$1"
    sleep 0.5
    if ! viewable "$1"; then
        ! viewable "$main" || fail "minimising the box left the main window blocked with no box on screen"
        xdotool windowactivate "$main" 2>/dev/null || true
        for _ in $(seq 100); do
            viewable "$1" && break
            sleep 0.05
        done
        viewable "$1" || fail "the box did not come back with the main window"
    fi
    echo "window_check: the minimised box came back with the main window"
}

# The caption must show as wide as it does with room to spare.
caption_whole() {
    local shown
    shown=$(caption_ink "$1")
    ((shown >= reference_caption - 1)) ||
        fail "the result box's caption is cut: $shown pixels of text shown, $reference_caption in a wide window ($(geometry_of "$1"))"
    echo "window_check: the result box shows its whole caption ($shown pixels)"
    if [ -n "$box_screenshot" ]; then
        local x y w h left right top bottom
        read -r x y w h left right top bottom < <(geometry_of "$1")
        import -window root -crop "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))" \
            +repage "$box_screenshot" || fail "could not save $box_screenshot"
        echo "window_check: saved $box_screenshot"
    fi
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

# How wide the caption's text is where nothing cuts it.
python3 "$scripts/x11.py" show kitchenplan 600 &
reference_pid=$!
reference=$(wait_for_window kitchenplan) || fail "the reference window did not appear"
sleep 0.2
reference_caption=$(caption_ink "$reference")
kill "$reference_pid"
wait "$reference_pid" 2>/dev/null || true
wait_until_gone "$reference" || fail "the reference window did not close"
((reference_caption > 20)) || fail "no caption text found in the reference window"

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
    python3 "$scripts/x11.py" close "$1" || fail "could not ask window $1 to close"
}

"$program" >"$work/program.log" 2>&1 &
program_pid=$!

main=$(wait_for_window Form1) || fail "the window \"Form1\" did not appear"
read -r x y _ _ left _ top _ < <(geometry_of "$main")
((x - left == 97 && y - top == 257)) ||
    fail "the window's frame is not at 97,257 but at $((x - left)),$((y - top))"
echo "window_check: window \"Form1\" is up"
sleep 0.3

# The labels and the button's caption, as the window opens.
import -window "$main" "$work/start.png"
font=$(fc-match -f '%{file}' 'Liberation Sans')
python3 "$here/ink.py" labels "$work/start.png" "$font" ||
    fail "a label is not drawn whole in Liberation Sans (see above)"
echo "window_check: every label and the button's caption are drawn whole"

press_button
expect_box error minimise_and_restore
echo "window_check: the eight zeros gave the error report"

# The last entry stays in the cell's editor: the run must read it anyway.
type_entries 61 85 32 0 60 51 0 37

if [ -n "$screenshot" ]; then
    import -window "$main" "$screenshot" || fail "could not save the screenshot to $screenshot"
    echo "window_check: saved $screenshot"
fi

press_button
expect_box plain caption_whole
echo "window_check: the worked example gave the plain result box"

xdotool windowfocus "$main" 2>/dev/null || true
xdotool key F9
analysis=$(wait_for_window "Разбор расчёта") || fail "F9 did not open the analysis window"
echo "window_check: F9 opened the analysis window"
/usr/bin/python3 "$here/atspi_check.py" names || fail "a screen reader would miss a name (see above)"
# Typed text reaches a screen reader.
xdotool windowraise "$main"
click_cell 1 1
xdotool type --delay 20 77
xdotool key --delay 20 Return
/usr/bin/python3 "$here/atspi_check.py" cell "Штамповка, Кухни А" 77 ||
    fail "the text typed into a cell did not reach the accessibility bus"
click_cell 1 1
xdotool type --delay 20 61
xdotool key --delay 20 Return
/usr/bin/python3 "$here/atspi_check.py" cell "Штамповка, Кухни А" 61 ||
    fail "the text typed into a cell did not reach the accessibility bus"
# A price typed into the analysis window moves the best plan: the sentence
# on its stability and the chart's description, as a screen reader reads
# them, name the new plan, the one the chart marks, at the new prices.
xdotool windowactivate --sync "$analysis" 2>/dev/null || xdotool windowfocus "$analysis"
/usr/bin/python3 "$here/atspi_check.py" focus "Цена Кухни А" || fail "the price field took no focus"
xdotool key --delay 20 ctrl+a BackSpace
xdotool type --delay 20 5
/usr/bin/python3 "$here/atspi_check.py" label "Устойчивость лучшего плана" "План 23  37 остаётся лучшим" ||
    fail "a price typed into the analysis window did not move the best plan"
/usr/bin/python3 "$here/atspi_check.py" chart "Лучший целый план при ценах 5 и 12[.,]5: 23  37, " \
    "Лучший целый план: 32  28" ||
    fail "the chart's description does not name the best plan at the prices typed"
/usr/bin/python3 "$here/atspi_check.py" press "Вернуть цены программы" ||
    fail "the program's prices could not be put back"
/usr/bin/python3 "$here/atspi_check.py" label "Устойчивость лучшего плана" "План 32  28 остаётся лучшим" ||
    fail "the program's prices did not bring the plan 32  28 back"
echo "window_check: a price typed into the analysis window moved the best plan to 23  37, in the chart's description too, and back"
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
# Escape in an open list (the curve's entry) closes the list and leaves the
# analysis window open; pressed through the window system, where the list is
# a window of its own.
click_control() {  # ROLE NAME: clicks the analysis window's control
    local px py
    read -r px py < <(/usr/bin/python3 "$here/atspi_check.py" where "$1" "$2") ||
        fail "no $1 \"$2\" shows in the analysis window"
    xdotool mousemove "$px" "$py" click 1
}
click_control "page tab" "Кривая"
click_control "combo box" "*"
/usr/bin/python3 "$here/atspi_check.py" expanded yes || fail "a click did not open the curve's list"
xdotool key Escape
/usr/bin/python3 "$here/atspi_check.py" expanded no || fail "Escape in the curve's list closed more than the list"
sleep 0.3
mapped=$(xwininfo -id "$analysis" 2>&1) || true
[[ $mapped == *IsViewable* ]] || fail "Escape in the curve's list closed the analysis window"
click_control "page tab" "График"
echo "window_check: Escape in an open list closed only the list"
# The analysis window's buttons by their mnemonics: Alt+S saves the chart as
# SVG through a file dialog, which must leave no settings file behind.
xdotool windowactivate --sync "$analysis" 2>/dev/null || xdotool windowfocus "$analysis"
sleep 0.2
xdotool key alt+s
dialog=$(wait_for_window "Сохранить график") || fail "Alt+S did not open the file dialog"
sleep 0.5
xdotool key --delay 20 ctrl+a
xdotool type --delay 10 "$work/chart.svg"
xdotool key Return
wait_until_gone "$dialog" || fail "the file dialog did not close"
for _ in $(seq 100); do
    [ -s "$work/chart.svg" ] && break
    sleep 0.05
done
[ -s "$work/chart.svg" ] || fail "the chart was not saved to $work/chart.svg"
xdotool key alt+p
dialog=$(wait_for_window "Сохранить график") || fail "Alt+P did not open the file dialog"
xdotool key Escape
wait_until_gone "$dialog" || fail "the file dialog did not close on Escape"
left_behind=$(find "$home" -mindepth 1 -not -path "$home/.cache" -not -path "$home/.cache/*")
[ -z "$left_behind" ] || fail "the program wrote to the home directory: $left_behind"
echo "window_check: Alt+S and Alt+P opened the file dialogs; the SVG was saved and no settings file written"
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

# The analysis window on other screens: $1 the screen in device pixels, $2
# QT_SCALE_FACTOR. Its frame must lie on the screen, clear of the grid's
# cells, and the button at its bottom right corner must take a click (the
# CSV button, whose first file dialog shows that it did). With $3 "fits", the
# worked example is then typed into the grid and a refused price into the
# analysis window, and after each nothing in the window may scroll
# sideways, and the rules $4 must hold.
analysis_on_screen() {
    local size=$1 scale=$2 fits=${3:-} rules=${4:-} width=${1%x*} height=${1#*x}
    start_display "$size"
    QT_SCALE_FACTOR=$scale "$program" >"$work/program.log" 2>&1 &
    program_pid=$!
    main=$(wait_for_window Form1) || fail "the window \"Form1\" did not appear on $size at scale $scale"
    sleep 0.3
    xdotool windowfocus "$main" 2>/dev/null || true
    xdotool key F9
    analysis=$(wait_for_window "Разбор расчёта") || fail "F9 did not open the analysis window on $size at scale $scale"
    sleep 0.5
    local x y w h left right top bottom mx my
    read -r x y w h left right top bottom < <(geometry_of "$analysis")
    local where="$size at scale $scale: frame at $((x - left)),$((y - top)), $((w + left + right)) x $((h + top + bottom))"
    ((x - left >= 0 && y - top >= 0 && x + w + right <= width && y + h + bottom <= height)) ||
        fail "the analysis window is not wholly on the screen ($where)"
    # The grid's cells: 8 pixels in, three columns of 64 and five rows of 24,
    # a 2-pixel frame; in device pixels.
    read -r mx my _ < <(geometry_of "$main")
    local cells
    cells=$(awk -v s="$scale" -v mx="$mx" -v my="$my" \
        'BEGIN { printf "%d %d %d %d", mx + 8 * s, my + 8 * s, mx + (8 + 2 + 3 * 64) * s, my + (8 + 2 + 5 * 24) * s }')
    local cl ct cr cb
    read -r cl ct cr cb <<<"$cells"
    ((x - left >= cr || x + w + right <= cl || y - top >= cb || y + h + bottom <= ct)) ||
        fail "the analysis window covers the grid's cells ($cl,$ct to $cr,$cb; $where)"
    [ -n "$screens_shots" ] && save_window "$analysis" "$screens_shots/analysis-$size-$scale.png"
    local bx by
    read -r bx by < <(awk -v s="$scale" -v w="$w" -v h="$h" 'BEGIN { printf "%d %d\n", w - 30 * s, h - 20 * s }')
    # The last button is "Экспорт CSV": a file of its menu asks where to go.
    click_at "$analysis" "$bx" "$by"
    sleep 0.3
    xdotool key --delay 50 Down Return
    local dialog
    dialog=$(wait_for_window ".* .CSV.…") ||
        fail "the button at the analysis window's bottom right took no click ($where)"
    xdotool windowfocus "$dialog" 2>/dev/null || true
    xdotool key Escape
    wait_until_gone "$dialog" || fail "the file dialog did not close on Escape"
    echo "window_check: the analysis window fits $where, clear of the grid's cells, its buttons in reach"
    [ "$fits" = fits ] || return 0
    local entries=(61 85 32 0 60 51 0 37) i cx cy
    for i in "${!entries[@]}"; do
        read -r cx cy < <(awk -v s="$scale" -v c=$((i / 4 + 1)) -v r=$((i % 4 + 1)) \
            'BEGIN { printf "%d %d\n", (8 + c * 64 + 32) * s, (8 + r * 24 + 12) * s }')
        click_at "$main" "$cx" "$cy"
        xdotool type --delay 20 -- "${entries[$i]}"
        xdotool key --delay 20 Return
    done
    /usr/bin/python3 "$here/atspi_check.py" sideways "Итог разбора" "Ответ программы: 32  28" ||
        fail "with the worked example the analysis window scrolls sideways ($where)"
    /usr/bin/python3 "$here/atspi_check.py" fits prices ${rules:+"$rules"} ||
        fail "with the worked example the analysis window does not keep to its room ($where)"
    xdotool windowactivate --sync "$analysis" 2>/dev/null || xdotool windowfocus "$analysis"
    /usr/bin/python3 "$here/atspi_check.py" focus "Цена Кухни А" || fail "the price field took no focus"
    xdotool key --delay 20 ctrl+a BackSpace
    xdotool type --delay 20 12a
    /usr/bin/python3 "$here/atspi_check.py" sideways "Цена Кухни А" "не число" ||
        fail "with a refused price the analysis window scrolls sideways ($where)"
    # The refusal and the note of the prices shown take their room from
    # neither the chart nor the candidates.
    /usr/bin/python3 "$here/atspi_check.py" fits prices ${rules:+"$rules"} ||
        fail "with a refused price the analysis window does not keep to its room ($where)"
    [ -n "$screens_shots" ] && save_window "$analysis" "$screens_shots/analysis-$size-$scale-typed.png"
    echo "window_check: with the worked example and a refused price nothing scrolls sideways ($where)"
}
analysis_on_screen 1366x768 1 fits chart
analysis_on_screen 1920x1080 1.5
analysis_on_screen 1920x1080 2 fits grid
analysis_on_screen 1024x600 1

# With the main window moved to the middle of a 1920x1080 screen at scale 2,
# where the analysis window has no room right of it, F9 opens it left of the
# main window, clear of it; closed, and opened again after the main window
# has moved to the left edge, it comes back right of it, not where it was.
start_display 1920x1080
QT_SCALE_FACTOR=2 "$program" >"$work/program.log" 2>&1 &
program_pid=$!
main=$(wait_for_window Form1) || fail "the window \"Form1\" did not appear on 1920x1080"
clear_of_main() {
    local x y w h left right top bottom mx my mw mh ml mr mt mb
    read -r x y w h left right top bottom < <(geometry_of "$1")
    read -r mx my mw mh ml mr mt mb < <(geometry_of "$main")
    local where="main window's frame at $((mx - ml)) to $((mx + mw + mr)), the analysis window's at $((x - left)) to $((x + w + right)) ($2)"
    ((x + w + right <= mx - ml || x - left >= mx + mw + mr)) ||
        fail "the analysis window is not beside the main window: $where"
    echo "window_check: the analysis window opens beside the main window: $where"
}
for at in 960 20; do
    xdotool windowmove --sync "$main" "$at" 257 2>/dev/null || xdotool windowmove "$main" "$at" 257
    sleep 0.3
    xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus "$main"
    xdotool key F9
    analysis=$(wait_for_window "Разбор расчёта") || fail "F9 did not open the analysis window"
    sleep 0.5
    clear_of_main "$analysis" "main window moved to $at"
    xdotool windowactivate --sync "$analysis" 2>/dev/null || xdotool windowfocus "$analysis"
    xdotool key Escape
    wait_until_gone "$analysis" || fail "the analysis window did not close on Escape"
done
echo "window_check: OK"
