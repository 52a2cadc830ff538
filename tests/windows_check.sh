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
# tests/windows_cases.tsv holds fixed cases: first three grids that give other
# answers when the x87 unit rounds to 53 bits (the Windows x64 default)
# instead of 64, then parallel and coinciding lines, the ends of the 32-bit
# range in every spelling, wrong field counts, CR, Ctrl-Z, NUL and non-ASCII
# digits in cells, and a last line without LF. tests/windows_crlf_cases.tsv is
# a file as saved on Windows: a byte-order mark, CR LF line ends, a last line
# ending in CR alone, and CRs and a mark that are part of cells (a mark counts
# only at the very start, so it needs a file of its own). Two lines of
# 100,000 digits (one valid, one out of range) are made here rather than
# stored, and the random cases come from the one generator the reference
# model uses too.
long_lines=$out_dir/long.tsv
{
    printf '%0100000d9\t1\t1\t1\t1\t1\t1\t1\n' 0
    printf '%s\t1\t1\t1\t1\t1\t1\t1\n' "$(printf '9%.0s' $(seq 100000))"
} > "$long_lines"
generated=$out_dir/generated.tsv
python3 "$src/tests/model/generate_cases.py" "$random_cases" 20240404 > "$generated"

case_files=("$src/examples/cases.tsv" "$src/tests/windows_cases.tsv"
    "$src/tests/windows_crlf_cases.tsv" "$long_lines" "$generated")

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
    # Under load Wine now and then fails to start a program: no answer, no
    # refusal, exit 1. Such a run says nothing of the program, so it gets one
    # more try; a run that printed anything is compared as it is.
    if [[ ! -s $w.out && ! -s $w.err && -s $l.out ]] && ! cmp -s "$l.rc" "$w.rc"; then
        echo "windows check: $name: Wine gave nothing and $(< "$w.rc"); running it once more" >&2
        timeout 600 "$wine" "$windows_batch" < "$file" > "$w.out" 2> "$w.err"
        echo "exit $?" > "$w.rc"
    fi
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
