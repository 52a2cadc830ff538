#!/usr/bin/env bash
# kitchenplan --version: prints its name and version and exits 0 without
# opening a window, so it works where there is no display; a version that
# cannot be written is a failure.
# Usage: window_version_check.sh PATH/TO/kitchenplan VERSION
set -u
program=${1:?usage: window_version_check.sh PATH/TO/kitchenplan VERSION}
version=${2:?usage: window_version_check.sh PATH/TO/kitchenplan VERSION}
fails=0
fail() {
    echo "FAIL: $*"
    fails=$((fails + 1))
}

no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20)
output=$("${no_display[@]}" "$program" --version 2>&1)
status=$?
[[ $status -eq 0 ]] || fail "--version exited with status $status"
[[ "$output" == "kitchenplan $version" ]] || fail "--version printed '$output'"

# The arguments follow kitchenplan-batch's rules: --help, --version and a
# scenario file each stand alone, and any other argument, before or after
# them, is named and refused with status 2 before a window could open.
for arguments in "one.kitchenplan two.kitchenplan" "extra --version" "--version extra" \
    "--help extra" "-platform offscreen" "--scenario x.kitchenplan"; do
    read -ra words <<<"$arguments"
    status=0
    output=$("${no_display[@]}" "$program" "${words[@]}" 2>&1) || status=$?
    unexpected=${words[0]}
    [[ $unexpected == --version || $unexpected == --help || $unexpected != -* ]] &&
        unexpected=${words[1]}
    [[ $status -eq 2 && "$output" == "kitchenplan: unexpected argument '$unexpected' (try --help)" ]] ||
        fail "'$arguments' exited with status $status and printed '$output'"
done
output=$("${no_display[@]}" "$program" --help 2>&1)
[[ "$output" == Usage:*--version*kitchenplan-batch* ]] || fail "--help printed '$output'"

if [[ -w /dev/full ]]; then
    status=0
    "${no_display[@]}" "$program" --version >/dev/full 2>/dev/null || status=$?
    [[ $status -eq 74 ]] || fail "--version to a full device exited with status $status, wanted 74"
fi

((fails == 0)) || exit 1
echo "window version: ok"
