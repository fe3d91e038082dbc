#!/usr/bin/env bash
# Host instructions per emulated instruction, counted by callgrind (a count,
# not a time: it does not depend on how busy the machine is). Each benchmark
# runs for 100,000 and for 200,000 iterations; the difference between the two
# totals is the cost of 100,000 iterations without the board's assembly and
# the program's start-up.
# BM_CpuStepChipCalls is the step with every RAM access through the chip's
# call (a RAM that hands the bus no pages): the path of the PIA and of a
# watched range.
# BM_BoardIterateWithHistory is the iteration with the machine's history
# recording.
# The runner's loop (bench_runner, stop conditions set, no trace) is counted
# the same way from runs of 100,000 and 200,000 instructions.
# Usage: bench/count_instructions.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
bench=$build/bench/bench_cpu
[ -x "$bench" ] || { echo "no $bench" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

total() {
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" "${2:-$bench}" \
        --benchmark_filter="^$1\$" >/dev/null 2>&1
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out"
    rm -f "$out"
}

for name in BM_CpuStep BM_CpuStepChipCalls BM_BoardIterate BM_BoardIterateWithHistory; do
    short=$(total "$name/iterations:100000")
    long=$(total "$name/iterations:200000")
    awk -v n="$name" -v a="$short" -v b="$long" \
        'BEGIN { printf "%-20s %.1f host instructions per iteration\n", n, (b - a) / 100000 }'
done

runner=$build/bench/bench_runner
if [ -x "$runner" ]; then
    short=$(total "BM_RunnerLoop/100000/iterations:1" "$runner")
    long=$(total "BM_RunnerLoop/200000/iterations:1" "$runner")
    awk -v a="$short" -v b="$long" \
        'BEGIN { printf "%-20s %.1f host instructions per emulated instruction\n", "BM_RunnerLoop", (b - a) / 100000 }'
fi
