#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test and check:
# unit and window tests, the batch contract, the reference model, the build
# with the extended arithmetic in software against the hardware, the
# WebAssembly build under node against the native one, the web page in a
# headless browser, the sanitizer build, the fuzzers, the Windows check, the
# Debian package, formatting and static analysis. Exits non-zero if anything
# fails.
#
# KITCHENPLAN_FUZZ_SECONDS sets the fuzzing time per target (default 30).
set -uo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" || exit 1

jobs=$(nproc)
passed=()
failed=()
stage() {  # stage NAME COMMAND...: runs one check and records its outcome
    local name=$1 start=$SECONDS
    shift
    echo "=== $name"
    if "$@"; then
        passed+=("$name")
        echo "--- $name: ok ($((SECONDS - start)) s)"
    else
        failed+=("$name")
        echo "--- $name: FAILED ($((SECONDS - start)) s)"
    fi
}

build_dev() {
    cmake --preset dev -DKITCHENPLAN_GUI=ON -DKITCHENPLAN_REQUIRE_TEST_TOOLS=ON >/dev/null &&
        cmake --build --preset dev --parallel "$jobs"
}
tests_dev() { ctest --preset dev --parallel "$jobs"; }
batch_examples() { ./build/kitchenplan-batch <examples/cases.tsv >/dev/null; }
window_check() { bash tests/window/window_check.sh build; }
# The whole program and its tests with the extended arithmetic in software,
# as where there is no x87; its answers must be the dev build's to the byte.
soft_extended() {
    cmake --preset soft >/dev/null &&
        cmake --build --preset soft --parallel "$jobs" &&
        ctest --preset soft --parallel "$jobs" &&
        bash tests/batch_agreement.sh soft build/kitchenplan-batch build-soft/kitchenplan-batch
}

# The calculation and the analysis in WebAssembly (Debian's emscripten): the
# batch front end under node must answer generated cases as the dev build
# does, to the byte; the site of the web page is built beside it.
wasm_check() {
    NODE_PATH=/usr/share/nodejs cmake --preset wasm >/dev/null &&
        NODE_PATH=/usr/share/nodejs cmake --build --preset wasm --parallel "$jobs" &&
        bash tests/batch_agreement.sh wasm build/kitchenplan-batch \
            "node build-wasm/kitchenplan-batch.js"
}

# The web page in Debian's chromium, headless (tests/web/page_check.sh): the
# box, the grid's habits, the analysis following every key, generated cases
# through the page against the native batch, the accessibility tree, the
# layout at phone, desktop and zoomed sizes, and the printed report; then in
# chromium and firefox-esr the copy, loading, file:// and failure habits and
# axe-core's WCAG 2.1 A/AA rules.
page_check() {
    command -v npm >/dev/null || ensure_packages npm || return 1
    bash tests/web/page_check.sh build build-wasm
}

build_asan() {
    cmake --preset asan -DKITCHENPLAN_GUI=ON -DKITCHENPLAN_REQUIRE_TEST_TOOLS=ON >/dev/null &&
        cmake --build --preset asan --parallel "$jobs"
}
tests_asan() { ctest --preset asan --parallel "$jobs"; }

fuzz() { bash fuzz/run_fuzzers.sh "${KITCHENPLAN_FUZZ_SECONDS:-30}"; }
windows_check() { bash tests/windows_check.sh build; }
package_check() { bash tests/package_check.sh; }

pipelines_check() { bash scripts/check_pipelines.sh; }
format_check() {
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}
tidy_check() {
    # Only clang-tidy's count of warnings in headers it was told to skip is
    # dropped from its standard error; its own errors stay visible.
    git ls-files -z 'plan/*.cpp' 'platform/*.cpp' 'exact/*.cpp' 'analysis/*.cpp' 'window/*.cpp' \
        'tools/*.cpp' |
        xargs -0 -n 4 -P "$jobs" clang-tidy -p build --quiet \
            2> >(grep -Ev '^[0-9]+ warnings? generated\.$' >&2)
}

succeeded() { [[ " ${passed[*]} " == *" $1 "* ]]; }

stage build build_dev
if succeeded build; then
    stage tests tests_dev
    stage soft-extended soft_extended
    stage wasm wasm_check
    succeeded wasm && stage page page_check
    stage batch-examples batch_examples
    stage window-check window_check
    stage tidy tidy_check
    # The Windows answers are compared with this build's Linux batch program.
    stage windows windows_check
fi
stage format format_check
stage pipelines pipelines_check
stage asan-build build_asan
succeeded asan-build && stage asan-tests tests_asan
stage fuzz fuzz
stage package package_check

echo
echo "Checks passed: ${passed[*]:-none}"
((${#failed[@]})) && echo "Checks FAILED: ${failed[*]}"
echo "test.sh: ${#passed[@]} passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
