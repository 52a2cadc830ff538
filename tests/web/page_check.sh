#!/usr/bin/env bash
# The web page in real browsers: Debian's chromium and firefox-esr, headless,
# driven by puppeteer-core (npm ci from the committed lock file; no browser
# is downloaded), over the site the wasm preset built; axe-core
# (@axe-core/puppeteer) checks WCAG 2.1 A and AA in both. Generated cases go
# through the page's own path and must answer as the native kitchenplan-batch
# does.
# Screenshots land in WASM_BUILD/page-screenshots; with
# KITCHENPLAN_WEB_DOCS=1 the wide one also becomes docs/web.png.
# Usage: tests/web/page_check.sh [NATIVE_BUILD] [WASM_BUILD]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=$(cd "${1:-$root/build}" && pwd)
wasm=$(cd "${2:-$root/build-wasm}" && pwd)
[[ -f $wasm/site/index.html && -f $wasm/site/kitchenplan-core.wasm ]] || {
    echo "page_check: no site in $wasm/site; build it with the wasm preset" >&2
    exit 1
}

# Installed again only when the lock file is newer than what is installed.
if [[ ! -f $root/node_modules/.package-lock.json || $root/package-lock.json -nt $root/node_modules/.package-lock.json ]]; then
    (cd "$root" && npm ci --no-audit --no-fund)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Some of each mix: grids of every kind (bad spellings, both errors, huge
# results), shop-floor grids, 32-bit grids; and the examples.
cases=$work/cases.tsv
python3 "$root/tests/model/generate_cases.py" 200 2301 --mix all >"$cases"
python3 "$root/tests/model/generate_cases.py" 100 2302 --mix ordinary >>"$cases"
python3 "$root/tests/model/generate_cases.py" 100 2303 --mix wide >>"$cases"
cat "$root/examples/cases.tsv" >>"$cases"
LC_ALL=C "$native/kitchenplan-batch" <"$cases" >"$work/answers.tsv"

shots=$wasm/page-screenshots
mkdir -p "$shots"
docs=
[[ ${KITCHENPLAN_WEB_DOCS:-} == 1 ]] && docs=$root/docs/web.png
KITCHENPLAN_SITE=$wasm/site KITCHENPLAN_CASES=$cases KITCHENPLAN_ANSWERS=$work/answers.tsv \
    KITCHENPLAN_SCREENSHOTS=$shots KITCHENPLAN_DOCS_PNG=$docs \
    node --test "$root/tests/web/page_test.js"
# Two scenarios compared, in chromium.
KITCHENPLAN_SITE=$wasm/site KITCHENPLAN_SCREENSHOTS=$shots node --test "$root/tests/web/compare_test.js"
# The habits a user meets and axe-core's rules, and the user's work kept
# (the address, scenario files, offline), in both browsers.
for browser in chromium firefox; do
    KITCHENPLAN_SITE=$wasm/site KITCHENPLAN_BROWSER=$browser KITCHENPLAN_SCREENSHOTS=$shots \
        node --test "$root/tests/web/habits_test.js" "$root/tests/web/state_test.js"
done
