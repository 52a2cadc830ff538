#!/usr/bin/env bash
# Installs what is missing, builds kitchenplan and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

# The program needs neither GoogleTest nor Google Benchmark; ./test.sh turns
# the tests and benchmarks back on in the same build folder.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKITCHENPLAN_TESTS=OFF -DKITCHENPLAN_BENCH=OFF >/dev/null
cmake --build build --parallel "$(nproc)" --target kitchenplan kitchenplan-batch
exec ./build/kitchenplan "$@"
