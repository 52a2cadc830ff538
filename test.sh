#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test and check.
# Exits non-zero if anything fails.
set -uo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" || exit 1

jobs=$(nproc)
passed=()
failed=()
stage() {  # stage NAME COMMAND...: runs one check, records its outcome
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

build() {
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKITCHENPLAN_WERROR=ON >/dev/null &&
        cmake --build build --parallel "$jobs"
}

unit_tests() {
    ctest --test-dir build --output-on-failure --parallel "$jobs" --timeout 300
}

format_check() {
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
}

batch_examples() {
    ./build/kitchenplan-batch <examples/cases.tsv >/dev/null
}

window_check() {
    bash tests/window_check.sh build
}

stage build build
if [[ " ${failed[*]} " != *" build "* ]]; then
    stage unit-tests unit_tests
    stage batch-examples batch_examples
    [[ -f tests/window_check.sh ]] && stage window-check window_check
fi
stage format format_check

echo
echo "Checks passed: ${passed[*]:-none}"
((${#failed[@]})) && echo "Checks FAILED: ${failed[*]}"
echo "test.sh: ${#passed[@]} passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
