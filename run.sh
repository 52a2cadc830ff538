#!/usr/bin/env bash
# Installs what is missing, builds kitchenplan and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
ensure_packages "${BUILD_PACKAGES[@]}"

# The same build folder and settings as ./test.sh (the dev preset), so that
# switching between the two rebuilds nothing; only the two programs are
# built here, and the tests are left out while their tools are missing.
[[ -f build/CMakeCache.txt ]] || cmake --preset dev >/dev/null
cmake --build build --parallel "$(nproc)" --target kitchenplan kitchenplan-batch
exec ./build/kitchenplan "$@"
