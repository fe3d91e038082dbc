#!/usr/bin/env bash
# Processor time of the running application: starts it (under Xvfb when it is
# installed, otherwise on Qt's offscreen platform), lets the splash pass,
# then measures user + system time over SECONDS of wall time from /proc.
# At 1 MHz with the debugger hidden the figure should be a few percent of one
# core.
#
# With --debugger (Xvfb and xdotool needed) the debugger window is opened
# (Ctrl+D) and every view is ticked, the trace included, with Run selected,
# before the measurement starts.
#
# The figure is the application's own processor time, but on a machine busy
# with other work the wall time it runs in stretches and the share moves:
# give the load average with it (printed), and run it several times.
#
# Usage: [SCREENSHOT=file.png] bench/measure_cpu.sh [--debugger] BUILD_DIR [SECONDS]
set -euo pipefail
debugger=0
if [ "${1:-}" = "--debugger" ]; then
    debugger=1
    shift
fi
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
    xdotool windowactivate --sync "$main" key ctrl+d
    debug=$(xdotool search --sync --pid "$app_pid" --name '^Debug$' | head -1)
    sleep 1
    # The view check boxes by their place in the form: Display Dessas,
    # Display Registers, Display S Stack, Display U Stack, Trace On/Off.
    for y in 230 250 270 290 340; do
        xdotool mousemove --window "$debug" 700 "$y" click 1
        sleep 0.2
    done
    platform="$platform, debugger with every view and the trace"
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
