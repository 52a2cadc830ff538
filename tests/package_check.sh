#!/usr/bin/env bash
# Builds the Debian package from the release preset, checks what it holds and
# what it depends on, unpacks it into a temporary root and runs both programs
# from there. Usage: package_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*"; exit 1; }

cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" >/dev/null
(cd build-release && cpack -G DEB -B "$work/out" >/dev/null)
deb=$(ls "$work"/out/kitchenplan_*.deb 2>/dev/null | head -n 1)
[[ -n "$deb" ]] || fail "no .deb was made"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kitchenplan ./usr/bin/kitchenplan-batch \
    ./usr/share/applications/kitchenplan.desktop \
    ./usr/share/icons/hicolor/scalable/apps/kitchenplan.svg; do
    grep -q " $path\$" <<<"$contents" || fail "$path missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libstdc++6 libc6; do
    grep -q "$lib" <<<"$depends" || fail "Depends lacks $lib: $depends"
done
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate packaging/kitchenplan.desktop || fail "desktop entry invalid"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"
answer=$(printf '61\t85\t32\t0\t60\t51\t0\t37\n' | LC_ALL=C "$root/usr/bin/kitchenplan-batch")
[[ "$answer" == $'message\t32  28' ]] || fail "unpacked kitchenplan-batch answered: $answer"
# The window program must come up and stay up until it is closed.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/kitchenplan" >/dev/null 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "unpacked kitchenplan exited with status $status instead of running"

echo "package check: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB), Depends: $depends"
