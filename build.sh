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
*)
    echo "usage: bash build.sh run|test|qt6|sanitize|fuzz|bench|soak|install|package" >&2
    exit 2
    ;;
esac
