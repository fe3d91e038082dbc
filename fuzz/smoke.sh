#!/usr/bin/env bash
# A short run of every fuzz target over a copy of its seed corpus (the seeds
# in the repository are not modified). Usage: fuzz/smoke.sh BUILD_DIR [SECONDS]
set -euo pipefail
build=$1
seconds=${2:-5}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=$here/corpus/${name#fuzz_}
    mkdir -p "$work/$name"
    [ -d "$corpus" ] && cp -r "$corpus/." "$work/$name/"
    if ASAN_OPTIONS=detect_leaks=0 "$target" "$work/$name" -max_total_time="$seconds" -max_len=70000 \
        -artifact_prefix="$work/" > "$work/$name.log" 2>&1; then
        echo "fuzz smoke: $name ok ($(grep -o 'Done [0-9]* runs' "$work/$name.log" || echo 'no summary'))"
    else
        echo "fuzz smoke: $name FAILED"
        tail -40 "$work/$name.log"
        status=1
    fi
done
exit $status
