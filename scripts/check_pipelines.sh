#!/usr/bin/env bash
# Fails on any shell pipeline, in the scripts this repository keeps, that ends
# in a reader able to stop before its writer is done (grep -q or -m, head,
# sed with q). Under pipefail such a writer dies of SIGPIPE or not depending
# on timing, so the check around it passes or fails at random. Read the
# output whole into a variable and test that instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -d '' scripts < <(git ls-files -z '*.sh' .ci/run)
found=0
for script in "${scripts[@]}"; do
    # This script's own pattern would match itself.
    [[ $script == scripts/check_pipelines.sh ]] && continue
    # Joins continued lines so that a pipe at a line's end meets the reader
    # on the next; comments are dropped.
    joined=$(sed -e 's/^[[:space:]]*#.*$//' -e ':a' -e '/[|\\][[:space:]]*$/{N;s/\\\n//;s/|[[:space:]]*\n/| /;ba}' "$script")
    hits=$(grep -nE '(^|[^|])\|[[:space:]]*(grep[[:space:]]+(-[a-zA-Z]*[qm]|--quiet|--max-count)|head\b|sed[[:space:]][^|]*[0-9/]q\b)' <<<"$joined" || true)
    if [[ -n $hits ]]; then
        echo "$script: a pipe into a reader that may stop early:"
        echo "$hits"
        found=1
    fi
done
((found == 0)) && echo "check_pipelines: ${#scripts[@]} scripts, no pipe into an early-stopping reader"
((found == 0))
