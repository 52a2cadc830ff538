# Sourced by run.sh and test.sh: installs the Debian packages named in the
# arguments that are not installed yet. Does nothing (and needs no network)
# when everything is there.
ensure_packages() {
    local missing=() pkg
    for pkg in "$@"; do
        [[ $(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null) == 'install ok installed' ]] ||
            missing+=("$pkg")
    done
    ((${#missing[@]})) || return 0
    local sudo=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || {
            echo "Missing packages: ${missing[*]}; run as root or install sudo." >&2
            return 1
        }
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    # With recommends: that is how Wine and Qt are set up and tested here.
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

# What building and running the program needs: the compiler and Qt (with Qt
# SVG, for the analysis chart saved as SVG), the JSON library of
# kitchenplan-batch --explain, Boost's headers (Boost.Multiprecision: the
# big integers of the what-if engine, header-only so that the Windows cross
# build takes them too), the face the window's font is mapped to
# (Liberation Sans, of the original's widths) and Qt's own texts in the
# user's language.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-svg-dev nlohmann-json3-dev libboost-dev
                fonts-liberation2 qt6-translations-l10n)
# What the tests, benchmarks and checks need on top: GoogleTest (installed,
# and its sources for the Windows build), Google Benchmark, Python for the
# reference model, clang for the fuzzers and static checks, Xvfb, openbox,
# xdotool and fontconfig (fc-match) for the real-window check, xclip for the
# long-paste benchmark, D-Bus, the AT-SPI registry and pyatspi for the window
# check's reading of what a screen reader finds, MinGW-w64 and
# Wine for the Windows check, dpkg-dev for the package's dependencies and
# build flags, lintian for the package check, man-db to render the manual
# pages there, poppler-utils (pdftotext, pdftoppm) to read back the
# analysis report's PDF (and the web page's printed report) as a reader
# would, emscripten, binaryen and node for the WebAssembly build and its
# checks, and chromium and firefox-esr for the web page's test in real
# browsers (driven by npm's puppeteer-core, which brings no browser of its
# own).
TEST_PACKAGES=(libgtest-dev googletest libbenchmark-dev python3
               clang clang-format clang-tidy libclang-rt-14-dev
               xvfb xauth openbox xdotool fontconfig x11-utils imagemagick xclip
               dbus at-spi2-core python3-pyatspi
               g++-mingw-w64-x86-64-posix wine wine64
               dpkg-dev desktop-file-utils lintian man-db poppler-utils
               emscripten binaryen nodejs chromium firefox-esr)
