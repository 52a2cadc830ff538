#!/usr/bin/env bash
# Installs what is missing, builds kitchenplan and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
source scripts/display.sh

# Without a display the window cannot open: say so before building, not
# after it. The build still runs, so that the next start is quick.
display_ok=1
if display_unreachable; then
    no_display_line ./build/kitchenplan >&2
    display_ok=0
fi

ensure_packages "${BUILD_PACKAGES[@]}"

# The same build folder and settings as ./test.sh (the dev preset), so that
# switching between the two rebuilds nothing; only the two programs are
# built here, and the tests are left out while their tools are missing.
[[ -f build/CMakeCache.txt ]] || cmake --preset dev >/dev/null
cmake --build build --parallel "$(nproc)" --target kitchenplan kitchenplan-batch
((display_ok)) || exit 1
exec ./build/kitchenplan "$@"
