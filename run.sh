#!/usr/bin/env bash
# Installs what is missing, builds kitchenplan and starts it; ./run.sh web
# builds the web page and serves it on this machine.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/ensure_packages.sh
source scripts/display.sh

# ./run.sh web: the web page, built (the wasm preset) and served from this
# machine, with its address printed; KITCHENPLAN_PORT chooses the port.
if [[ ${1:-} == web ]]; then
    ensure_packages cmake make nlohmann-json3-dev libboost-dev emscripten binaryen nodejs python3
    export NODE_PATH=/usr/share/nodejs
    [[ -f build-wasm/CMakeCache.txt ]] || cmake --preset wasm >/dev/null
    cmake --build build-wasm --parallel "$(nproc)" --target kitchenplan-site-archive
    port=${KITCHENPLAN_PORT:-8000}
    echo "kitchenplan: the page is at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
    exec python3 -m http.server --bind 127.0.0.1 --directory build-wasm/site "$port"
fi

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
