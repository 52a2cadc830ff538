#!/usr/bin/env bash
# Installs what is missing, builds kitchenplan and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target kitchenplan kitchenplan-batch
exec ./build/kitchenplan "$@"
