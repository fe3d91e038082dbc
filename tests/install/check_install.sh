#!/usr/bin/env bash
# What an installation puts on a desktop system, checked without a desktop:
#   - `cmake --install` into a temporary root has exactly the expected files
#     (programs, icons at their real sizes, menu entry, metainfo, file types,
#     manual pages, documentation) and the installed programs start;
#   - the menu entry and the metainfo pass their validators;
#   - the manual pages render without a warning;
#   - the file types are recognised by the desktop's MIME database;
#   - the Debian package holds exactly the installed files and declares its
#     dependencies on the Qt it was built with (TARRA_QT_MAJOR, 5 or 6).
# Usage: check_install.sh BUILD-DIR SOURCE-DIR PROGRAM...
set -uo pipefail

build=$(realpath "$1")
source=$(realpath "$2")
shift 2
programs=("$@")
app_id=org.tarrabox.Tarrabox

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for tool in cmake cpack desktop-file-validate appstreamcli man dpkg-deb file update-mime-database gio xmllint; do
    command -v "$tool" > /dev/null || fail "$tool is not installed (bash build.sh installs it)"
done
[ "$failures" -eq 0 ] || exit 1

# --- The installed tree ------------------------------------------------------
root=$work/root
if ! DESTDIR=$root cmake --install "$build" --prefix /usr > "$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    fail "cmake --install failed"
    exit 1
fi
share=$root/usr/share

icon_sizes=(16 22 24 32 48 64 128 256)
{
    for program in "${programs[@]}"; do
        echo "usr/bin/$program"
        echo "usr/share/man/man1/$program.1"
    done
    for size in "${icon_sizes[@]}"; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/tarrabox.png"
    done
    echo usr/share/icons/hicolor/scalable/apps/tarrabox.svg
    echo "usr/share/applications/$app_id.desktop"
    echo "usr/share/metainfo/$app_id.metainfo.xml"
    echo usr/share/mime/packages/tarrabox.xml
    echo usr/share/doc/tarrabox/README.md
    echo usr/share/doc/tarrabox/copyright
    (cd "$source/docs" && find . -type f | sed 's|^\./|usr/share/doc/tarrabox/docs/|')
} | sort > "$work/expected"
(cd "$root" && find . ! -type d | sed 's|^\./||' | sort) > "$work/installed"
if ! diff -u "$work/expected" "$work/installed" > "$work/tree.diff"; then
    fail "installed files differ from the expected list (- missing, + unexpected):"
    sed -n '3,$p' "$work/tree.diff" | grep '^[-+]' >&2
fi

for size in "${icon_sizes[@]}"; do
    png=$share/icons/hicolor/${size}x${size}/apps/tarrabox.png
    [ -f "$png" ] || continue
    file -b "$png" | grep -q "^PNG image data, $size x $size," \
        || fail "$png is not a $size x $size PNG: $(file -b "$png")"
done
svg=$share/icons/hicolor/scalable/apps/tarrabox.svg
if [ -f "$svg" ]; then
    xmllint --noout "$svg" 2>&1 | sed 's/^/    /' >&2
    grep -q '<svg' "$svg" || fail "$svg holds no <svg> element"
fi

for program in "${programs[@]}"; do
    [ -x "$root/usr/bin/$program" ] || fail "usr/bin/$program is not executable"
done
# The installed programs run against the system's libraries.
"$root/usr/bin/tarrasm" --help > "$work/tarrasm.help" 2>&1 \
    || fail "installed tarrasm --help failed: $(cat "$work/tarrasm.help")"
if [ -x "$root/usr/bin/tarrarun" ]; then
    "$root/usr/bin/tarrarun" --help > "$work/tarrarun.help" 2>&1 \
        || fail "installed tarrarun --help failed: $(head -3 "$work/tarrarun.help")"
fi
# An option is refused at once, with the usage line, before any window.
QT_QPA_PLATFORM=offscreen timeout 20 "$root/usr/bin/tarrabox" --no-such-option \
    > "$work/app.out" 2> "$work/app.err"
status=$?
[ "$status" -eq 2 ] || fail "tarrabox --no-such-option exited with $status, not 2"
grep -qx 'usage: tarrabox \[FILE\]\.\.\.' "$work/app.err" \
    || fail "tarrabox --no-such-option gave no usage line: $(cat "$work/app.err")"
[ ! -s "$work/app.out" ] || fail "tarrabox wrote on standard output: $(cat "$work/app.out")"

# --- Menu entry and metainfo -------------------------------------------------
desktop=$share/applications/$app_id.desktop
metainfo=$share/metainfo/$app_id.metainfo.xml
mime_xml=$share/mime/packages/tarrabox.xml
if [ -f "$desktop" ]; then
    # Hints (an entry in two main categories) are advice; errors and
    # warnings fail.
    if ! desktop-file-validate "$desktop" > "$work/desktop.log" 2>&1 \
        || grep -Eq ': (error|warning):' "$work/desktop.log"; then
        fail "desktop-file-validate: $(cat "$work/desktop.log")"
    fi
    exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [ -x "$root/usr/bin/$exec_program" ] || fail "the menu entry starts '$exec_program', which is not installed"
    icon=$(sed -n 's/^Icon=//p' "$desktop")
    [ -f "$share/icons/hicolor/48x48/apps/$icon.png" ] || fail "the menu entry's icon '$icon' is not installed"
    for category in Education Development Emulator; do
        grep -q "^Categories=.*\b$category;" "$desktop" || fail "the menu entry lacks the category $category"
    done
    for type in $(sed -n 's/^MimeType=//p' "$desktop" | tr ';' ' '); do
        grep -q "<mime-type type=\"$type\">" "$mime_xml" || fail "the menu entry's type $type is declared nowhere"
    done
fi
if [ -f "$metainfo" ]; then
    appstreamcli validate --no-net "$metainfo" > "$work/appstream.log" 2>&1 \
        || fail "appstreamcli validate: $(cat "$work/appstream.log")"
    grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
        || fail "the metainfo does not launch $app_id.desktop"
fi

# --- Manual pages ------------------------------------------------------------
for program in "${programs[@]}"; do
    page=$share/man/man1/$program.1
    [ -f "$page" ] || continue
    warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 > "$work/page.txt")
    [ -z "$warnings" ] || fail "man $program: $warnings"
    grep -q "^NAME" "$work/page.txt" && grep -q "^ *$program " "$work/page.txt" \
        || fail "man $program renders without its NAME section"
done

# --- File types --------------------------------------------------------------
# A MIME database of the system's types plus ours, and sample files as the
# emulator writes them: named, and without a telling name (content only).
mime=$work/mime/share/mime
mkdir -p "$mime/packages" "$work/mime-home"
cp /usr/share/mime/packages/freedesktop.org.xml "$mime_xml" "$mime/packages/"
errors=$(XDG_DATA_DIRS=$work/mime/share update-mime-database "$mime" 2>&1) || fail "update-mime-database failed"
[ -z "$errors" ] || fail "update-mime-database: $errors"
samples=$work/samples
mkdir -p "$samples"
printf 'S00B00006D61696E2E61736D57\nS1050100863F3A\nS9030100FB\n' > "$samples/srecord"
printf ':02010000863F36\n:00000001FF\n' > "$samples/ihex"
printf '0000 1\n0500 0\n0250 1\n' > "$samples/tape"
cp "$samples/srecord" "$samples/count.s19"
cp "$samples/srecord" "$samples/count.mot"
cp "$samples/ihex" "$samples/count.hex"
while read -r sample type; do
    found=$(XDG_DATA_HOME=$work/mime-home XDG_DATA_DIRS=$work/mime/share \
            gio info -a standard::content-type "$samples/$sample" 2>/dev/null \
            | sed -n 's/.*standard::content-type: //p')
    [ "$found" = "$type" ] || fail "$sample is seen as '$found', not $type"
done <<'TABLE'
srecord text/x-srecord
count.s19 text/x-srecord
count.mot text/x-srecord
ihex text/x-ihex
count.hex text/x-ihex
tape text/x-tarrabox-tape
TABLE

# --- The Debian package ------------------------------------------------------
if cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" > "$work/cpack.log" 2>&1; then
    deb=$(ls "$work"/package/*.deb)
    dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort > "$work/packaged"
    diff -u "$work/installed" "$work/packaged" > "$work/package.diff" \
        || fail "the package's files differ from the install (- only installed, + only packaged):
$(sed -n '3,$p' "$work/package.diff" | grep '^[-+]')"
    depends=$(dpkg-deb -f "$deb" Depends)
    # The Qt the build used (TARRA_QT_MAJOR, set by the test), and never the other one.
    case "${TARRA_QT_MAJOR:-5}" in
    6) qt_libraries=(libqt6core6 libqt6gui6 libqt6widgets6); other_qt=libqt5 ;;
    *) qt_libraries=(libqt5core5a libqt5gui5 libqt5widgets5); other_qt=libqt6 ;;
    esac
    for library in "${qt_libraries[@]}"; do
        echo "$depends" | grep -Eq "(^|, )$library( |,|$)" \
            || fail "the package does not depend on $library: $depends"
    done
    ! echo "$depends" | grep -q "$other_qt" \
        || fail "a Qt ${TARRA_QT_MAJOR:-5} build depends on $other_qt: $depends"
else
    fail "cpack failed: $(tail -20 "$work/cpack.log")"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "install, menu entry, metainfo, manual pages, file types and package: all checks passed"
