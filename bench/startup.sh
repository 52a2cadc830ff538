#!/usr/bin/env bash
# Start-up time of the window program against the floor: an empty Qt window
# built with the same toolchain (bench/empty_window.cpp).
#
# Usage: bench/startup.sh BUILD_DIR [RUNS]
#   Starts BUILD_DIR/kitchenplan, BUILD_DIR/bench/empty_window and, as a
#   second reference, empty_window --stock-widgets (the empty window holding
#   a plain QTableView and QPushButton) RUNS times each (default 30, after two
#   warm-up runs each, taking turns) under one Xvfb. Each run is timed from
#   launch until its window is mapped, as the X server reports it
#   (MapNotify), so no polling interval is added. Prints the median and
#   quartiles of each, the ratios of the medians, and the peak resident set
#   size (VmHWM) each process reached by the time its window was mapped. The
#   target is kitchenplan within 1.3 times the empty window.
#
# Needs Xvfb and python3 (which talks to the X server through libX11). The
# whole run is cut off after five minutes.
set -euo pipefail

if [ -z "${STARTUP_BENCH_LIMITED:-}" ]; then
    STARTUP_BENCH_LIMITED=1 exec timeout 300 bash "$0" "$@"
fi

build_dir=${1:?usage: bench/startup.sh BUILD_DIR [RUNS]}
runs=${2:-30}
program=$build_dir/kitchenplan
floor=$build_dir/bench/empty_window

for file in "$program" "$floor"; do
    [ -x "$file" ] || { echo "startup.sh: $file does not exist; build it first" >&2; exit 1; }
done
for tool in Xvfb python3; do
    command -v "$tool" >/dev/null || { echo "startup.sh: $tool is not installed" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$(dirname "$0")/../scripts/xvfb.sh"
start_xvfb "$work" || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

python3 - "$program" "$floor" "$runs" "$(dirname "$0")/../scripts" <<'PY'
import select
import statistics
import subprocess
import sys
import time

program, floor, runs, scripts = sys.argv[1:5]
runs = int(runs)

sys.path.insert(0, scripts)
import x11  # noqa: E402

display = x11.Display()
display.watch_mapping()
connection = display.connection()


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def launch(command, title):
    """Seconds from launch to the mapping of the window `title`, and the peak RSS then."""
    start = time.perf_counter()
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    deadline = start + 20
    try:
        while True:
            for window in display.mapped_windows():
                if display.window_name(window) == title:
                    elapsed = time.perf_counter() - start
                    return elapsed, peak_rss_kib(process.pid)
            remaining = deadline - time.perf_counter()
            if remaining <= 0 or process.poll() is not None:
                sys.exit(f"startup.sh: {command[0]} did not map its window \"{title}\"")
            select.select([connection], [], [], min(remaining, 0.5))
    finally:
        process.kill()
        process.wait()


subjects = [
    ("kitchenplan", [program], "Form1"),
    ("empty Qt window", [floor], "EmptyWindow"),
    ("stock widgets", [floor, "--stock-widgets"], "StockWidgets"),
]
times = {name: [] for name, _, _ in subjects}
rss = {name: [] for name, _, _ in subjects}
for _ in range(2):
    for _, command, title in subjects:
        launch(command, title)
for _ in range(runs):
    for name, command, title in subjects:
        seconds, kib = launch(command, title)
        times[name].append(seconds * 1000)
        rss[name].append(kib)

print(f"start-up, launch to window mapped, {runs} runs each (milliseconds):")
for name, _, _ in subjects:
    q1, _, q3 = statistics.quantiles(times[name], n=4)
    print(f"  {name:16} median {statistics.median(times[name]):7.1f}   quartiles {q1:7.1f} .. {q3:7.1f}"
          f"   peak RSS {max(rss[name]) / 1024:6.1f} MiB")
median = {name: statistics.median(values) for name, values in times.items()}
print(f"  kitchenplan / empty Qt window  {median['kitchenplan'] / median['empty Qt window']:.2f}"
      " (target: at most 1.30)")
print(f"  kitchenplan / stock widgets    {median['kitchenplan'] / median['stock widgets']:.2f}"
      " (what the program adds to Qt's own widgets)")
PY
