#!/usr/bin/env bash
# Host instructions per emulated instruction, counted by callgrind (a count,
# not a time: it does not depend on how busy the machine is). Each benchmark
# runs for 100,000 and for 200,000 iterations; the difference between the two
# totals is the cost of 100,000 iterations without the board's assembly and
# the program's start-up.
# Usage: bench/count_instructions.sh [BUILD_DIR]
set -euo pipefail
build=${1:-build}
bench=$build/bench/bench_cpu
[ -x "$bench" ] || { echo "no $bench" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 1; }

total() {
    local out
    out=$(mktemp)
    valgrind --tool=callgrind --callgrind-out-file="$out" "$bench" \
        --benchmark_filter="^$1/iterations:$2\$" >/dev/null 2>&1
    sed -n 's/^totals: *\([0-9]*\).*/\1/p' "$out"
    rm -f "$out"
}

for name in BM_CpuStep BM_BoardIterate; do
    short=$(total "$name" 100000)
    long=$(total "$name" 200000)
    awk -v n="$name" -v a="$short" -v b="$long" \
        'BEGIN { printf "%-16s %.1f host instructions per iteration\n", n, (b - a) / 100000 }'
done
