#!/usr/bin/env bash
# Feeds generated grids to kitchenplan-batch and to the exact-arithmetic
# reference model and requires byte-identical answers, from the cases as
# generated and from a copy saved as on Windows.
# Usage: model_check.sh PATH/TO/kitchenplan-batch [COUNT] [SEED]
set -euo pipefail
batch=$1
count=${2:-4000}
seed=${3:-2026}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$here/generate_cases.py" "$count" "$seed" >"$work/cases.tsv"
cat "$here/../../examples/cases.tsv" >>"$work/cases.tsv"
# Both refuse the same malformed lines (exit status 2); what they answer and
# refuse is compared below, so their statuses are kept, not fatal.
model_status=0
batch_status=0
python3 "$here/reference_model.py" <"$work/cases.tsv" >"$work/model.out" 2>"$work/model.err" ||
    model_status=$?
LC_ALL=C "$batch" <"$work/cases.tsv" >"$work/batch.out" 2>"$work/batch.err" || batch_status=$?
if ! cmp -s "$work/model.out" "$work/batch.out" || [[ $model_status != "$batch_status" ]]; then
    echo "model check: the program and the reference model disagree" \
        "(exit status: model $model_status, program $batch_status); first differences:"
    diff <(paste "$work/cases.tsv" "$work/model.out") \
        <(paste "$work/cases.tsv" "$work/batch.out") >"$work/diff" || true
    head -20 "$work/diff"
    exit 1
fi

# The same cases as a file saved on Windows (byte-order mark, CR LF line
# ends): both must give the answers above, byte for byte.
{
    printf '\xEF\xBB\xBF'
    sed 's/$/\r/' "$work/cases.tsv"
} >"$work/windows.tsv"
python3 "$here/reference_model.py" <"$work/windows.tsv" >"$work/model.windows.out" 2>/dev/null || true
LC_ALL=C "$batch" <"$work/windows.tsv" >"$work/batch.windows.out" 2>/dev/null || true
for side in model batch; do
    if ! cmp -s "$work/model.out" "$work/$side.windows.out"; then
        echo "model check: the $side answers the Windows copy of the cases differently; first differences:"
        diff "$work/model.out" "$work/$side.windows.out" >"$work/diff" || true
        head -20 "$work/diff"
        exit 1
    fi
done
echo "model check: $(wc -l <"$work/cases.tsv") cases identical ($(cut -f1 "$work/batch.out" | sort | uniq -c | tr '\n' ' '))"
