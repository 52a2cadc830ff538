#!/usr/bin/env bash
# Builds the Debian package from the release preset and checks it as Debian
# would: what it holds and depends on, lintian (any error or warning that is
# not overridden with a reason fails), the manual pages, the hardening of the
# binaries; then unpacks it into a temporary root and runs both programs from
# there. Usage: package_check.sh
set -euo pipefail
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*"; exit 1; }

cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" >/dev/null
(cd build-release && cpack -G DEB -B "$work/out" >/dev/null)
debs=("$work"/out/kitchenplan_*.deb)
[[ -f "${debs[0]}" ]] || fail "no .deb was made"
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/kitchenplan ./usr/bin/kitchenplan-batch \
    ./usr/share/applications/kitchenplan.desktop ./usr/share/mime/packages/kitchenplan.xml \
    ./usr/share/icons/hicolor/scalable/apps/kitchenplan.svg \
    ./usr/share/man/man1/kitchenplan.1.gz ./usr/share/man/man1/kitchenplan-batch.1.gz \
    ./usr/share/doc/kitchenplan/copyright ./usr/share/doc/kitchenplan/changelog.Debian.gz \
    ./usr/share/lintian/overrides/kitchenplan; do
    grep -q " $path\$" <<<"$contents" || fail "$path missing from the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libstdc++6 libc6 \
    fonts-liberation2 qt6-translations-l10n; do
    grep -q "$package" <<<"$depends" || fail "Depends lacks $package: $depends"
done
version=$(dpkg-deb -f "$deb" Version)
logged=$(dpkg-parsechangelog -l packaging/changelog.Debian -S Version)
[[ "$version" == "$logged" ]] ||
    fail "the package is version $version, packaging/changelog.Debian's latest entry $logged"
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate packaging/kitchenplan.desktop || fail "desktop entry invalid"
fi
# The scenario file's type: a file named *.kitchenplan is application/x-kitchenplan
# once the package's MIME package is in a database, and the desktop entry
# opens that type with the file's name.
if command -v update-mime-database >/dev/null; then
    mime="$work/mime"
    mkdir -p "$mime/packages"
    cp /usr/share/mime/packages/freedesktop.org.xml "$mime/packages/"
    cp packaging/kitchenplan-mime.xml "$mime/packages/kitchenplan.xml"
    update-mime-database "$mime" >/dev/null 2>&1 || fail "update-mime-database refuses the MIME package"
    globs=$(cat "$mime/globs2")
    grep -q ':application/x-kitchenplan:\*\.kitchenplan$' <<<"$globs" ||
        fail "the MIME database has no glob *.kitchenplan"
fi
desktop=$(cat packaging/kitchenplan.desktop)
grep -q '^MimeType=application/x-kitchenplan;$' <<<"$desktop" || fail "the desktop entry lacks the MIME type"
grep -q '^Exec=kitchenplan %f$' <<<"$desktop" || fail "the desktop entry does not pass the file"

# lintian: every error and warning fails unless the package overrides it, and
# every override there says why on the comment line above it.
overrides=packaging/lintian-overrides
if [[ -f $overrides ]]; then
    unexplained=$(awk '/^[[:space:]]*$/ { next }
        /^#/ { explained = 1; next }
        !explained { print } { explained = 0 }' "$overrides")
    [[ -z "$unexplained" ]] || fail "lintian overrides without a reason above them: $unexplained"
fi
if ! lintian --allow-root --fail-on error,warning --display-info "$deb" >"$work/lintian" 2>&1; then
    cat "$work/lintian"
    fail "lintian reports errors or warnings"
fi

root="$work/root"
dpkg-deb -x "$deb" "$root"

# The manual pages render without a warning of any kind from groff (-ww) and
# have a NAME line that apropos can index.
for page in "$root"/usr/share/man/man1/*.1.gz; do
    name=$(basename "$page")
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings=w -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [[ -z "$warnings" ]] || fail "$name renders with warnings: $warnings"
    lexgrog "$page" >/dev/null || fail "$name has no NAME line that lexgrog can read"
done

# Built like any Debian package: bound at start-up, fortified, no RUNPATH
# pointing beside the program, no compiler .comment left after stripping.
for program in kitchenplan kitchenplan-batch; do
    binary=$root/usr/bin/$program
    dynamic=$(readelf -d "$binary")
    grep -Eq 'RUNPATH|RPATH' <<<"$dynamic" && fail "$program has a RUNPATH: $dynamic"
    grep -Eq 'FLAGS.*\bNOW\b|BIND_NOW' <<<"$dynamic" || fail "$program is not linked with -z now"
    grep -q '\.comment' <<<"$(readelf -S "$binary")" && fail "$program keeps its .comment section"
    # Each tool's output is read whole and tested without a pipe: a grep -q
    # that stops reading early would kill its writer with SIGPIPE, and
    # pipefail would then decide the check at random.
    undefined=$(nm -D --undefined-only "$binary")
    fortified=$(grep -v __stack_chk_fail <<<"$undefined" || true)
    grep -Eq ' __[a-z0-9_]+_chk@' <<<"$fortified" ||
        fail "$program calls no fortified function: not built with _FORTIFY_SOURCE"
done

answer=$(printf '61\t85\t32\t0\t60\t51\t0\t37\n' | LC_ALL=C "$root/usr/bin/kitchenplan-batch")
[[ "$answer" == $'message\t32  28' ]] || fail "unpacked kitchenplan-batch answered: $answer"
upstream=${version%-*}
for program in kitchenplan kitchenplan-batch; do
    printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/$program" --version)
    [[ "$printed" == "$program $upstream" ]] || fail "$program --version printed: $printed"
done
# The optimised, hardened build must answer to the bit like the others.
bash tests/model/model_check.sh "$root/usr/bin/kitchenplan-batch" 4000 ||
    fail "the packaged kitchenplan-batch disagrees with the reference model"
# The window program must come up and stay up until it is closed.
status=0
QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/kitchenplan" >/dev/null 2>&1 || status=$?
[[ $status -eq 124 ]] || fail "unpacked kitchenplan exited with status $status instead of running"

echo "package check: $(basename "$deb") ($(du -k "$deb" | cut -f1) KiB), Depends: $depends"
echo "package check: lintian: $(grep -c . "$work/lintian" || true) notes," \
    "$(grep -c '^kitchenplan:' "$overrides" || true) overridden with a reason"
