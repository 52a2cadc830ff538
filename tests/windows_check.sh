#!/usr/bin/env bash
# The arithmetic on Windows: cross-builds the Qt-free library, the batch front
# end and the unit tests with MinGW-w64, runs the tests under Wine, then feeds
# the same cases to the Linux kitchenplan-batch and to kitchenplan-batch.exe
# and requires byte-identical answers.
#
# usage: tests/windows_check.sh [LINUX_BUILD_DIR]   (default: <repo>/build)
# environment:
#   KITCHENPLAN_MINGW_BUILD_DIR  the cross build (default: <repo>/build-mingw)
#   KITCHENPLAN_WINDOWS_CASES    random lines to generate (default: 6000)
#   GTEST_FILTER                 passed through to the test programs
# needs: g++-mingw-w64-x86-64-posix, wine64 (and wine), googletest, cmake, python3

set -euo pipefail

src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
linux_build=${1:-$src/build}
mingw_build=${KITCHENPLAN_MINGW_BUILD_DIR:-$src/build-mingw}
random_cases=${KITCHENPLAN_WINDOWS_CASES:-6000}

fail() { echo "windows check: $*" >&2; exit 1; }

linux_batch=$linux_build/kitchenplan-batch
[[ -x $linux_batch ]] || fail "no Linux $linux_batch: build the project there first"
for tool in x86_64-w64-mingw32-g++-posix cmake python3 timeout cmp; do
    command -v "$tool" > /dev/null || fail "$tool not found"
done
[[ -f /usr/src/googletest/CMakeLists.txt ]] || fail "no /usr/src/googletest (package googletest)"
wine=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
[[ -x $wine ]] || fail "wine not found (packages wine, wine64)"
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver64)

# --- build ------------------------------------------------------------------
generator=()
if [[ ! -f $mingw_build/CMakeCache.txt ]] && command -v ninja > /dev/null; then
    generator=(-G Ninja)
fi
mkdir -p "$mingw_build"
log=$mingw_build/windows-check.log
{
    timeout 300 cmake -S "$src" -B "$mingw_build" "${generator[@]}" \
        -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-w64-x86_64.cmake" \
        -DKITCHENPLAN_GUI=OFF -DKITCHENPLAN_BENCH=OFF -DKITCHENPLAN_TESTS=ON \
        -DKITCHENPLAN_GTEST_SOURCE=/usr/src/googletest -DKITCHENPLAN_WERROR=ON &&
    timeout 1200 cmake --build "$mingw_build" --parallel "$(nproc)"
} > "$log" 2>&1 || { tail -n 40 "$log" >&2; fail "cross build failed (full log: $log)"; }
windows_batch=$mingw_build/kitchenplan-batch.exe
[[ -f $windows_batch ]] || fail "the build made no $windows_batch"

# --- Wine: a fresh prefix, no display, no installer dialogs -----------------
# Outputs stay in the build tree for a look after a failure; the prefix is
# made afresh each run and removed at the end.
out_dir=$mingw_build/windows-check
rm -rf "$out_dir"
mkdir -p "$out_dir"
work=$(mktemp -d "${TMPDIR:-/tmp}/kitchenplan-windows-check.XXXXXX")
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all
# Without these Wine offers to install Mono and Gecko and adds menu entries.
export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
unset DISPLAY WAYLAND_DISPLAY
# Both sides print with a decimal point; the separator is a locale matter.
export LC_ALL=C
cleanup() {
    WINEPREFIX=$work/prefix timeout 30 "$wineserver" -k > /dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
timeout 300 "$wine" wineboot --init > "$out_dir/wineboot.log" 2>&1 ||
    { cat "$out_dir/wineboot.log" >&2; fail "could not create a Wine prefix"; }

# --- unit tests: every GoogleTest program of the cross build ----------------
# Only the test programs themselves: the ctest entries that need a POSIX shell
# or the Linux binary (batch_contract) have no meaning here.
tests_passed=0
test_programs=0
while IFS= read -r -d '' exe; do
    grep -qa -- '--gtest_list_tests' "$exe" || continue
    test_programs=$((test_programs + 1))
    out=$out_dir/$(basename "$exe" .exe).txt
    if ! timeout 600 "$wine" "$exe" --gtest_color=no > "$out" 2>&1 < /dev/null; then
        tr -d '\r' < "$out" | tail -n 15 >&2
        fail "unit tests failed under Wine: ${exe#"$mingw_build"/} (output: $out)"
    fi
    passed=$(tr -d '\r' < "$out" | sed -n 's/^\[  PASSED  \] \([0-9]*\) tests\?\..*/\1/p')
    tests_passed=$((tests_passed + ${passed:-0}))
done < <(find "$mingw_build" -name CMakeFiles -prune -o -name '*.exe' -type f -print0 | sort -z)
((test_programs > 0)) || fail "no GoogleTest program in $mingw_build"

# --- the same cases on both sides -------------------------------------------
generated=$out_dir/generated.tsv
python3 - "$random_cases" > "$generated" << 'PYTHON'
import random
import sys

INT_MIN, INT_MAX = -(2**31), 2**31 - 1
TAB = "\t"

def line(cells):
    return TAB.join(str(c) for c in cells)

# Fixed cases first. The first three give other answers when the x87 unit
# rounds to 53 bits (the Windows x64 default) instead of 64: they fail if the
# start-up precision setting is lost.
fixed = [
    "0\t6\t44\t14\t60\t-1476803235\t0\t67",
    "50\t65\t29\t0\t0\t2147483647\t72\t3",
    "0\t1638\t-7963297\t1639\t88\t1109192994\t0\t1109870157",
    "1\t2\t3\t4\t5\t6\t7\t8",
    "0\t0\t0\t0\t0\t0\t0\t0",                      # 0/0 in every corner
    "1\t1\t1\t1\t1\t1\t1\t1",                      # four identical lines
    "2\t3\t0\t0\t4\t6\t0\t0",                      # proportional: parallel
    "2147483647\t2147483647\t-2147483648\t1\t-2147483648\t2147483647\t1\t-1",
    "$7FFFFFFF\t0x80000000\t-$1\tX0\t$FFFFFFFF\t0Xff\tx1\t-0x7fffffff",
    "0X100000000\t1\t1\t1\t1\t1\t1\t1",            # hex beyond 32 bits
    "2147483648\t1\t1\t1\t1\t1\t1\t1",             # decimal beyond 32 bits
    "   +5\t-0\t007\t+0\t 12\t-00\t0000000000000000000000000000001\t3",
    "5 \t1\t1\t1\t1\t1\t1\t1",                      # trailing space
    "\t\t\t\t\t\t\t",                              # eight empty cells
    "1\t2\t3\t4\t5\t6\t7",                         # seven fields
    "1\t2\t3\t4\t5\t6\t7\t8\t9",                   # nine fields
    "",                                            # no fields at all
    "1\t2\t3\t4\t5\t6\t7\t8\r",                    # CR LF line end: CR is in cell 8
    "1\t2\t3\t4\t5\t6\t7\r\t8",                    # a lone CR inside a line
    "1\t2\t3\t4\t5\t6\t7\t\x1a8",                  # Ctrl-Z: the end of a text-mode file
    "1\t2\t3\t4\t5\t6\t7\t8\x00",                  # NUL
    "١\t٣\t1\t1\t1\t1\t1\t1",                      # Arabic-Indic digits
    "Введены\t1\t1\t1\t1\t1\t1\t1",
    "\\\t1\t1\t1\t1\t1\t1\t1",
    "0" * 100000 + "9\t1\t1\t1\t1\t1\t1\t1",        # long but valid
    "9" * 100000 + "\t1\t1\t1\t1\t1\t1\t1",         # long and out of range
]

rng = random.Random(20240404)

def entry():
    kind = rng.random()
    if kind < 0.40: return rng.randint(1, 150)
    if kind < 0.55: return 0
    if kind < 0.65: return -rng.randint(1, 150)
    if kind < 0.80: return rng.randint(INT_MIN, INT_MAX)
    if kind < 0.90: return rng.choice([INT_MIN, INT_MIN + 1, -1, 1, INT_MAX - 1, INT_MAX])
    return rng.randint(1, 10**6)

def clamp(v):
    return max(INT_MIN, min(INT_MAX, v))

def near_parallel(a, b):
    # Two departments with nearly proportional entries: the corner lies far
    # out, often beyond the 64-bit range, or the lines are exactly parallel.
    i, j = rng.sample(range(4), 2)
    m = rng.randint(1, 5000)
    k = rng.choice([rng.randint(2, 1000), rng.randint(1000, 400000)])
    a[i], b[i] = m, clamp(m * k + rng.choice([-1, 0, 0, 1]))
    a[j], b[j] = m + rng.choice([0, 1]), clamp((m + rng.choice([0, 1])) * k)
    if rng.random() < 0.3:
        a[i], a[j], b[i], b[j] = -a[i], -a[j], -b[i], -b[j]

def spelled(n):
    kind = rng.random()
    if kind < 0.80: return str(n)
    if kind < 0.86: return " " * rng.randint(1, 4) + ("+" if n >= 0 and rng.random() < 0.5 else "") + str(n)
    if kind < 0.94:
        bits = n % 2**32
        if n < 0 and rng.random() < 0.5: return "-" + rng.choice(["$", "x", "X", "0x", "0X"]) + format(-n % 2**32, "X")
        return rng.choice(["$", "x", "X", "0x", "0X"]) + format(bits, rng.choice(["x", "X", "08x"]))
    return rng.choice(["", " ", str(n) + " ", "2.5", "1e3", "++5", "+-1", "0x", "$", "-$", "0x-1",
                       "$G", "5,0", "1 000", "\x1a", "\r", "ⅷ", str(n) + "\x00", "2147483648",
                       "-2147483649", "$100000000", "0" * 30 + str(abs(n))])

out = sys.stdout.buffer
for text in fixed:
    out.write(text.encode() + b"\n")
for _ in range(int(sys.argv[1])):
    a = [entry() for _ in range(4)]
    b = [entry() for _ in range(4)]
    if rng.random() < 0.35:
        near_parallel(a, b)
    if rng.random() < 0.1:
        # One product idle in some departments: the axis-parallel corners.
        for d in rng.sample(range(4), rng.randint(1, 3)):
            (a if rng.random() < 0.5 else b)[d] = 0
    out.write(line(spelled(n) for n in a + b).encode() + b"\n")
out.write(b"7\t7\t7\t7\t7\t7\t7\t7")  # the last line has no LF
PYTHON

case_files=("$src/examples/cases.tsv" "$generated")

show_difference() {  # the first differing lines of two files, with line numbers
    local report first
    report=$(cmp "$1" "$2" 2>&1 || true)
    first=$(sed -n 's/.* line \([0-9]*\).*/\1/p' <<< "$report")
    first=${first:-0}
    # "EOF on FILE after byte B, line L": the shorter one ends after line L.
    [[ $report == *EOF* ]] && first=$((first + 1))
    ((first > 0)) || first=1
    echo "  first difference at line $first:" >&2
    sed -n "${first},$((first + 2))p" "$1" | cut -c 1-200 | cat -A | sed 's/^/  linux:   /' >&2
    sed -n "${first},$((first + 2))p" "$2" | cut -c 1-200 | cat -A | sed 's/^/  windows: /' >&2
}

cases=0
failed=0
for file in "${case_files[@]}"; do
    name=$(basename "$file")
    l=$out_dir/linux.$name w=$out_dir/windows.$name
    set +e
    timeout 120 "$linux_batch" < "$file" > "$l.out" 2> "$l.err"
    echo "exit $?" > "$l.rc"
    timeout 600 "$wine" "$windows_batch" < "$file" > "$w.out" 2> "$w.err"
    echo "exit $?" > "$w.rc"
    set -e
    for stream in out err rc; do
        cmp -s "$l.$stream" "$w.$stream" && continue
        failed=1
        case $stream in
            out) echo "windows check: $name: the answers differ" >&2 ;;
            err) echo "windows check: $name: the refusals on standard error differ" >&2 ;;
            rc) echo "windows check: $name: linux $(< "$l.rc"), windows $(< "$w.rc")" >&2 ;;
        esac
        [[ $stream == rc ]] || show_difference "$l.$stream" "$w.$stream"
    done
    # Every line is either answered or refused on standard error.
    cases=$((cases + $(wc -l < "$l.out") + $(wc -l < "$l.err")))
done
((failed == 0)) || fail "Windows answers differ from Linux (outputs in $out_dir)"

echo "windows check: $cases cases identical, $tests_passed unit tests passed"
