#!/usr/bin/env bash
# Processor time of the running application: starts it (under Xvfb when it is
# installed, otherwise on Qt's offscreen platform), lets the splash pass,
# then measures user + system time over SECONDS of wall time from /proc.
# At 1 MHz with the debugger hidden the figure should be a few percent of one
# core. Usage: bench/measure_cpu.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$1
seconds=${2:-20}
app=$build/tarrabox
[ -x "$app" ] || { echo "no $app" >&2; exit 1; }

xvfb_pid=
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT

if command -v Xvfb >/dev/null 2>&1; then
    display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 1280x1024x24 >/dev/null 2>&1 &
    xvfb_pid=$!
    sleep 1
    export DISPLAY=$display QT_QPA_PLATFORM=xcb
    platform="Xvfb $display"
else
    export QT_QPA_PLATFORM=offscreen
    platform=offscreen
fi

"$app" >/dev/null 2>&1 &
app_pid=$!
sleep 4 # the two-second splash, then the window

ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
before=$(cpu)
start=$(date +%s.%N)
sleep "$seconds"
after=$(cpu)
end=$(date +%s.%N)

awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v t="$ticks" -v p="$platform" 'BEGIN {
    cpu = (a - b) / t; wall = e - s;
    printf "tarrabox on %s: %.2f s of processor time in %.1f s: %.1f%% of one core\n", p, cpu, wall, 100 * cpu / wall
}'
