#!/usr/bin/env bash
# Processor time of the running application: starts it (under Xvfb when it is
# installed, otherwise on Qt's offscreen platform), lets the splash pass,
# then measures user + system time over SECONDS of wall time from /proc.
# At 1 MHz with the debugger hidden the figure should be a few percent of one
# core.
#
# --debugger (Xvfb and xdotool needed): the debugger window is open, running
# (Run, the form's default), with every view box ticked, the trace included.
# --panels: the same, with the debugger's panels shown as well.
# The boxes are ticked the way a user's own choices come back: through the
# settings kept between runs (a settings file in a scratch home, written
# before the start), and the window is opened with its shortcut, Ctrl+D,
# sent again until the window shows. No click has to hit a widget.
#
# The figure is the application's own processor time, but on a machine busy
# with other work the wall time it runs in stretches and the share moves:
# give the load average with it (printed), and run it several times.
#
# Usage: [SCREENSHOT=file.png] bench/measure_cpu.sh [--debugger|--panels] BUILD_DIR [SECONDS]
set -euo pipefail
debugger=0
panels=false
case "${1:-}" in
--debugger) debugger=1; shift ;;
--panels) debugger=1; panels=true; shift ;;
esac
build=$1
seconds=${2:-20}
app=$build/tarrabox
[ -x "$app" ] || { echo "no $app" >&2; exit 1; }

xvfb_pid=
wm_pid=
home=$(mktemp -d)
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
# Settings kept between runs stay out of the user's own.
export HOME=$home XDG_CONFIG_HOME=$home/.config

if [ "$debugger" = 1 ]; then
    mkdir -p "$XDG_CONFIG_HOME/Tarrabox"
    cat >"$XDG_CONFIG_HOME/Tarrabox/tarrabox.ini" <<EOF
[panel]
version=1
speed=100

[debugger]
panels\\checkBoxDesass=true
panels\\checkBoxReg=true
panels\\checkBoxStackS=true
panels\\checkBoxStackU=true
panels\\checkBoxTrace=true
panels\\pushButtonPanels=$panels
EOF
fi

if command -v Xvfb >/dev/null 2>&1; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
    export DISPLAY=$display QT_QPA_PLATFORM=xcb
    platform="Xvfb $display"
    if command -v openbox >/dev/null 2>&1; then
        openbox >/dev/null 2>&1 &
        wm_pid=$!
        sleep 1
    fi
else
    [ "$debugger" = 1 ] && { echo "--debugger needs Xvfb" >&2; exit 1; }
    export QT_QPA_PLATFORM=offscreen
    platform=offscreen
fi

"$app" >/dev/null 2>&1 &
app_pid=$!
sleep 4 # the two-second splash, then the window

if [ "$debugger" = 1 ]; then
    command -v xdotool >/dev/null 2>&1 || { echo "--debugger needs xdotool" >&2; exit 1; }
    main=$(xdotool search --sync --pid "$app_pid" --name '^TarraBox 6809$' | head -1)
    shown=
    for attempt in 1 2 3 4 5 6 7 8 9 10; do
        xdotool windowactivate --sync "$main" >/dev/null 2>&1 || xdotool windowfocus "$main" || true
        xdotool key --window "$main" --clearmodifiers ctrl+d >/dev/null 2>&1 || true
        sleep 1
        shown=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Debug$' 2>/dev/null | head -1 || true)
        [ -n "$shown" ] && break
    done
    [ -n "$shown" ] || { echo "the debugger window did not open" >&2; exit 1; }
    platform="$platform, debugger with every view and the trace"
    [ "$panels" = true ] && platform="$platform and the panels"
    sleep 2
fi
# SCREENSHOT=file.png keeps a picture of the screen being measured.
if [ -n "${SCREENSHOT:-}" ] && [ -n "$xvfb_pid" ] && command -v import >/dev/null 2>&1; then
    import -window root "$SCREENSHOT"
fi

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
before=$(cpu)
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu)
end=$(date +%s.%N)
load=$(cut -d' ' -f1-3 /proc/loadavg)

awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v t="$ticks" -v p="$platform" -v l="$load" 'BEGIN {
    cpu = (a - b) / t; wall = e - s;
    printf "tarrabox on %s: %.2f s of processor time in %.1f s: %.1f%% of one core (load average %s)\n", p, cpu, wall, 100 * cpu / wall, l
}'
