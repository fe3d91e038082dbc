#!/usr/bin/env bash
# Set-up and build for a fresh Debian machine, then one of:
#   bash build.sh run       build and start the emulator with its built-in ROM
#   bash build.sh test      build and run every test with Qt 5, then with Qt 6, then the sanitizer
#                           build's tests and a few seconds of each fuzz target
#   bash build.sh qt6       only the Qt 6 build and its tests
#   bash build.sh sanitize  only the address + undefined-behaviour sanitizer build and its tests
#   bash build.sh fuzz      build the libFuzzer targets with clang and run each for a few seconds
#   bash build.sh bench     build and run the benchmarks, then count instructions per step (valgrind)
#   bash build.sh soak [M]  build and run the soak: the main window offscreen for M emulated minutes (30)
#   bash build.sh install   build and install under PREFIX (default /usr/local; DESTDIR honoured)
#   bash build.sh package   build the Debian package (build/tarrabox_VERSION_ARCH.deb)
#   bash build.sh web       build the web edition into build-web/site (Emscripten)
#   bash build.sh serve     build it and serve build-web/site on 127.0.0.1
#   bash build.sh webtest   build it and run the browser test (Chromium, puppeteer-core from npm)
# Missing Debian packages are installed with apt-get (through sudo when not root).
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake make g++ clang libclang-rt-14-dev qtbase5-dev qtbase5-dev-tools libqt5svg5-dev
          qttools5-dev-tools qttranslations5-l10n
          # the same program built with Qt 6 (CI builds and tests both)
          qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-l10n-tools qt6-translations-l10n
          libgtest-dev libbenchmark-dev libtomlplusplus-dev
          # installing and packaging, and their checks
          dpkg-dev file desktop-file-utils appstream man-db groff-base shared-mime-info
          libglib2.0-bin libxml2-utils)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

jobs=$(nproc 2>/dev/null || echo 2)

# The web edition's tools, installed only by the modes that need them: the
# compiler (with the parser its optimizer loads), Node and npm for the
# browser test's driver, Chromium for the test itself.
web_packages=(emscripten node-acorn nodejs chromium python3)
install_web_packages() {
    local missing_web=()
    for package in "${web_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing_web+=("$package")
    done
    # npm comes with some builds of Node; Debian's own Node needs its package.
    command -v npm >/dev/null || missing_web+=(npm)
    if [ ${#missing_web[@]} -gt 0 ]; then
        echo "Installing: ${missing_web[*]}"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing_web[@]}"
    fi
}

# The machine in WebAssembly and the page around it, in build-web/site. The
# built-in monitor is assembled by the native assembler (only that target of
# the native build is made), then compiled into the module with the rest.
web() {
    install_web_packages
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo > build.configure.log 2>&1 \
        || { cat build.configure.log; exit 1; }
    cmake --build build --target tarra_builtin_monitor -j "$jobs"
    # Debian's Emscripten finds the parser its optimizer needs through NODE_PATH.
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    emcmake cmake -S web -B build-web -DCMAKE_BUILD_TYPE=Release \
        -DTARRA_MONITOR_SOURCE="$PWD/build/rom/builtinmonitor.cpp" > build-web.configure.log 2>&1 \
        || { cat build-web.configure.log; exit 1; }
    cmake --build build-web -j "$jobs"
    echo "Web edition: build-web/site"
}

# The browser test: Debian's Chromium driven by puppeteer-core (pinned in
# web/test/package-lock.json; it downloads no browser) against the site served
# on 127.0.0.1. Skipped, with the reason, where the tools cannot be had.
web_test() {
    install_web_packages || true
    local tool
    for tool in emcc chromium node npm; do
        if ! command -v "$tool" >/dev/null; then
            echo "Web test skipped: $tool is not installed (Debian packages: ${web_packages[*]} npm)"
            return 0
        fi
    done
    web
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
    node web/test/webtest.mjs build-web/site build-web/web.png
}

configure_and_build() { # build-dir, extra cmake arguments...
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" > "$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log"; exit 1; }
    cmake --build "$dir" -j "$jobs"
}

run_tests() { # build-dir
    ctest --test-dir "$1" --output-on-failure -j "$jobs"
}

sanitize() {
    configure_and_build build-sanitize -DTARRA_SANITIZE=ON -DTARRA_BENCH=OFF
    # Qt's own libraries keep allocations until exit; leaks are not ours to judge there.
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 run_tests build-sanitize
}

# The application, tools and tests with Qt 6. The sanitizer and fuzz passes
# are run once, on the Qt 5 build: they check our code, which is the same.
qt6() {
    configure_and_build build-qt6 -DTARRA_QT=6 -DTARRA_BENCH=OFF
    run_tests build-qt6
}

fuzz_smoke() {
    CXX=clang++ CC=clang configure_and_build build-fuzz -DTARRA_FUZZ=ON -DTARRA_TESTS=OFF -DTARRA_BENCH=OFF
    bash fuzz/smoke.sh build-fuzz 5
}

mode=${1:-run}
case "$mode" in
run)
    configure_and_build build
    exec ./build/tarrabox
    ;;
test)
    configure_and_build build -DTARRA_QT=5
    run_tests build
    qt6
    sanitize
    fuzz_smoke
    web_test
    ;;
sanitize)
    sanitize
    ;;
qt6)
    qt6
    ;;
fuzz)
    fuzz_smoke
    ;;
bench)
    configure_and_build build
    for b in build/bench/bench_*; do [ -x "$b" ] && "$b"; done
    # The host-instruction count per emulated instruction, when valgrind is there.
    if command -v valgrind >/dev/null; then bash bench/count_instructions.sh build; fi
    ;;
soak)
    configure_and_build build
    QT_QPA_PLATFORM=offscreen ./build/tests/reliability/tarra_soak "${2:-30}" "${3:-1}"
    ;;
install)
    configure_and_build build
    prefix=${PREFIX:-/usr/local}
    destdir=${DESTDIR:-}
    as_root=""
    # Only a system folder the user cannot write needs sudo.
    target=$destdir$prefix
    while [ ! -e "$target" ]; do target=$(dirname "$target"); done
    [ -w "$target" ] || as_root=$sudo
    $as_root env DESTDIR="$destdir" cmake --install build --prefix "$prefix"
    # The desktop finds new file types, menu entries and icons through caches
    # that a package manager refreshes; do it here for a direct install.
    if [ -z "$destdir" ]; then
        ! command -v update-mime-database >/dev/null || $as_root update-mime-database "$prefix/share/mime"
        ! command -v update-desktop-database >/dev/null \
            || $as_root update-desktop-database -q "$prefix/share/applications"
        ! command -v gtk-update-icon-cache >/dev/null \
            || $as_root gtk-update-icon-cache -q -t -f "$prefix/share/icons/hicolor"
    fi
    ;;
package)
    configure_and_build build
    (cd build && cpack -G DEB)
    ls build/*.deb
    ;;
web)
    web
    ;;
webtest)
    web_test
    ;;
serve)
    web
    port=${PORT:-8068}
    echo "Serving build-web/site at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/site
    ;;
*)
    echo "usage: bash build.sh run|test|qt6|sanitize|fuzz|bench|soak|install|package|web|serve|webtest" >&2
    exit 2
    ;;
esac
