#!/usr/bin/env bash
# The web page, timed in Debian's chromium from a local server on this
# machine (bench/page_bench.js), once as the machine is and once as a phone
# (the CPU throttled four times, 390x844 with touch): time until the page
# takes keys, time from a key to the analysis laid out, to the next frame
# and drawn, the page's main-thread CPU time per key (from a trace; under
# the throttling, the phone's), and the bytes of the page and everything it
# loads, raw and gzipped.
# Usage: bench/page.sh [WASM_BUILD] [LOADS] [KEYS]   e.g. bench/page.sh build-wasm 7 60
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
wasm=$(cd "${1:-$root/build-wasm}" && pwd)
if [[ ! -f $root/node_modules/.package-lock.json || $root/package-lock.json -nt $root/node_modules/.package-lock.json ]]; then
    (cd "$root" && npm ci --no-audit --no-fund)
fi
node "$root/bench/page_bench.js" "$wasm/site" "${2:-7}" "${3:-60}"
