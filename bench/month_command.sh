#!/usr/bin/env bash
# A whole command as a person runs it: `chimewell month 04/2026` on a store of 100,000
# recurring alerts that all ended years before that month, against the same command on an
# empty store. Opening the store and filling the month should cost the same on both: the
# command reads no row that cannot reach the month, and checks no page it does not read.
# The two run in turn, RUNS times each after a warm-up; the figures are the medians of the
# wall-clock times of whole processes, and the ratio is the ended store's over the empty one's.
#
# Usage: bench/month_command.sh [BUILD_DIR [RUNS]]    (defaults: build, 30)
set -uo pipefail

runs=${2:-30}
target=1.1
source "$(dirname "$0")/prelude.sh"
bench_prelude month_command "${1:-}" chimewell chimewell_bench_store
for store in empty ended; do
    "$build/chimewell_bench_store" "$store" "$work/$store" || exit 1
done

# run STORE: one `chimewell month`, its wall time in milliseconds appended to $work/STORE.ms.
run() {
    local start=$EPOCHREALTIME
    "$build/chimewell" month 04/2026 --today 4/15/2026 --data-dir "$work/$1" >/dev/null ||
        { echo "month_command.sh: month on the $1 store failed" >&2; exit 1; }
    local end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }' >>"$work/$1.ms"
}

median() {
    sort -g "$1" | awk '{v[NR] = $1} END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Running each $runs times (load $(cut -d' ' -f1-3 /proc/loadavg))..."
run empty && run ended && rm -f "$work"/*.ms # warm the caches
for ((i = 0; i < runs; ++i)); do
    if ((i % 2)); then run ended && run empty; else run empty && run ended; fi
done

size=$(du -k "$work/ended/Nudgery.mdb" | cut -f1)
echo "load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v empty="$(median "$work/empty.ms")" -v ended="$(median "$work/ended.ms")" \
    -v size="$size" -v target="$target" 'BEGIN {
    printf "chimewell month, empty store:                    %7.1f ms\n", empty
    printf "chimewell month, 100,000 ended alerts (%d KiB): %7.1f ms\n", size, ended
    ratio = ended / empty
    printf "ratio %.2fx (target within %sx: %s)\n", ratio, target, ratio <= target ? "met" : "MISSED"
}'
