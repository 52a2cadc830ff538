#!/usr/bin/env bash
# What a long paste costs the window program: a text of LENGTH characters
# ("1" repeated: a bad entry, as an accidentally pasted file would be) put on
# the clipboard and pasted with Ctrl+V into the first data cell of the real
# binary under Xvfb, with the analysis window open (F9) or, as the floor,
# without it.
#
# Usage: bench/long_entry.sh BUILD_DIR [LENGTH] [--closed]
#   LENGTH defaults to 5000000. Prints the CPU time (user + system, from
#   /proc/PID/stat, in ticks of 10 ms) the program spent from the key to the
#   point where it went idle, its peak resident set size (VmHWM) before and
#   after, and the CPU time of ten keys then typed into another cell, each of
#   which reads the long text again, and the peak after them.
#
# Needs Xvfb, xdotool and xclip. The whole run is cut off after five minutes.
set -euo pipefail

if [ -z "${LONG_ENTRY_BENCH_LIMITED:-}" ]; then
    LONG_ENTRY_BENCH_LIMITED=1 exec timeout 300 bash "$0" "$@"
fi

build_dir=${1:?usage: bench/long_entry.sh BUILD_DIR [LENGTH] [--closed]}
length=${2:-5000000}
closed=${3:-}
program=$build_dir/kitchenplan
[ -x "$program" ] || { echo "long_entry.sh: $program does not exist; build it first" >&2; exit 1; }
for tool in Xvfb xdotool xclip; do
    command -v "$tool" >/dev/null || { echo "long_entry.sh: $tool is not installed" >&2; exit 1; }
done
[[ $length =~ ^[0-9]+$ ]] || { echo "long_entry.sh: LENGTH must be a number" >&2; exit 2; }

work=$(mktemp -d)
xvfb_pid=
program_pid=
clip_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    [ -n "$clip_pid" ] && kill "$clip_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$work" || { echo "long_entry.sh: Xvfb did not start" >&2; exit 1; }
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

wait_for_window() {
    local id
    for _ in $(seq 100); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
        if [ -n "$id" ]; then
            echo "${id%%$'\n'*}"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# CPU ticks (user + system) the program has used so far.
cpu_ticks() {
    local stat
    stat=$(<"/proc/$program_pid/stat")
    # Fields after the command name, which is in parentheses.
    read -r -a fields <<<"${stat##*) }"
    echo $((fields[11] + fields[12]))
}

peak_kib() {
    local line
    while read -r line; do
        [[ $line == VmHWM:* ]] && { read -r _ kib _ <<<"$line"; echo "$kib"; return; }
    done <"/proc/$program_pid/status"
}

head -c "$length" < <(yes 1 | tr -d '\n') >"$work/text"

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
main=$(wait_for_window Form1) || { echo "long_entry.sh: no window" >&2; exit 1; }
sleep 0.5
xdotool windowfocus "$main"
if [ "$closed" != --closed ]; then
    xdotool key F9
    wait_for_window "Разбор расчёта" >/dev/null || { echo "long_entry.sh: no analysis window" >&2; exit 1; }
    sleep 0.5
    xdotool windowfocus "$main"
fi
xclip -selection clipboard -i "$work/text" 2>/dev/null &
clip_pid=$!
sleep 1

hz=$(getconf CLK_TCK)
before_ticks=$(cpu_ticks)
before_peak=$(peak_kib)
# Waits until the program is idle (no CPU tick for a whole second) and sets
# last to its CPU ticks then.
wait_idle() {
    last=$(cpu_ticks)
    local now
    for _ in $(seq 240); do
        sleep 1
        now=$(cpu_ticks)
        [ "$now" = "$last" ] && return 0
        last=$now
    done
}
xdotool key ctrl+v
wait_idle
paste_ticks=$((last - before_ticks))
after_peak=$(peak_kib)
# Then ten keys typed into another cell (kitchens B, stamping): each one
# analyses the grid again, the long text included.
xdotool mousemove --window "$main" $((8 + 2 * 64 + 32)) $((8 + 24 + 12)) click 1
wait_idle
key_start=$last
xdotool type --delay 100 1234567890
wait_idle
key_ticks=$((last - key_start))
keys_peak=$(peak_kib)
echo "long_entry: $length characters pasted, analysis window $([ "$closed" = --closed ] && echo closed || echo open)"
echo "long_entry: CPU $((paste_ticks * 1000 / hz)) ms for the paste, $((key_ticks * 1000 / hz)) ms for ten keys typed afterwards into another cell"
# Growth in MiB (one decimal) and in bytes a pasted character, from the peak
# before the paste to the peak at `1`.
growth() {
    awk -v d=$(($1 - before_peak)) -v n="$length" \
        'BEGIN { printf "+%.1f MiB (%.2f bytes a pasted character)", d / 1024, d * 1024 / n }'
}
echo "long_entry: peak RSS $((before_peak / 1024)) MiB before, $((after_peak / 1024)) MiB after the paste: $(growth "$after_peak")"
echo "long_entry: peak RSS $((keys_peak / 1024)) MiB after the ten keys: $(growth "$keys_peak")"
