#!/usr/bin/env bash
# The commands on the terminal as a person runs them, against another copy of the program
# (an earlier build, kept outside the repository): `chimewell month` and `chimewell list` on
# an empty store, each command of the two copies in turn, RUNS times after a warm-up. The
# figures are the medians of the wall-clock times of whole processes; the ratio is this
# build's over the other copy's. Also counts the libraries each copy's `month` loads.
#
# Usage: bench/terminal_commands.sh OTHER_CHIMEWELL [BUILD_DIR [RUNS]]   (defaults: build, 40)
set -uo pipefail

other=${1:?the other copy of chimewell to measure against}
runs=${3:-40}
target=0.6
source "$(dirname "$0")/prelude.sh"
bench_prelude terminal_commands "${2:-}" chimewell chimewell_bench_store
"$build/chimewell_bench_store" empty "$work/store" || exit 1
# An earlier copy may not read this build's store version: it gets an empty store of its own,
# made by its own import of an empty calendar.
other_store=$work/store
if ! "$other" list --data-dir "$work/store" >/dev/null 2>&1; then
    other_store=$work/other-store
    printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nEND:VCALENDAR\r\n' >"$work/empty.ics"
    "$other" import "$work/empty.ics" --yes --data-dir "$other_store" >/dev/null 2>&1 ||
        { echo "terminal_commands.sh: the other copy cannot make a store of its own" >&2; exit 1; }
fi
store_of() { [[ $1 == "$other" ]] && echo "$other_store" || echo "$work/store"; }

# run NAME PROGRAM ARGS...: one run, its wall time in milliseconds appended to $work/NAME.ms.
run() {
    local name=$1 start end store=$work/store
    shift
    [[ $1 == "$other" ]] && store=$other_store
    start=$EPOCHREALTIME
    "$@" --data-dir "$store" >/dev/null ||
        { echo "terminal_commands.sh: $name failed" >&2; exit 1; }
    end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }' >>"$work/$name.ms"
}

median() {
    sort -g "$1" | awk '{v[NR] = $1} END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

libraries() {
    LD_DEBUG=libs "$1" month --data-dir "$(store_of "$1")" 2>&1 >/dev/null | grep -c 'calling init:'
}

echo "Running each $runs times (load $(cut -d' ' -f1-3 /proc/loadavg))..."
for command in month list; do
    run "$command-this" "$build/chimewell" "$command" && run "$command-other" "$other" "$command" # warm-up
    rm -f "$work/$command"-*.ms
    for ((i = 0; i < runs; ++i)); do
        if ((i % 2)); then
            run "$command-other" "$other" "$command" && run "$command-this" "$build/chimewell" "$command"
        else
            run "$command-this" "$build/chimewell" "$command" && run "$command-other" "$other" "$command"
        fi
    done
done
echo "load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
for command in month list; do
    awk -v command="$command" -v this="$(median "$work/$command-this.ms")" \
        -v other="$(median "$work/$command-other.ms")" -v target="$target" 'BEGIN {
        ratio = this / other
        printf "chimewell %-5s empty store: other %6.1f ms, this %6.1f ms, ratio %.2fx (target at most %sx: %s)\n",
            command, other, this, ratio, target, ratio <= target ? "met" : "MISSED"
    }'
done
echo "libraries loaded by month: other $(libraries "$other"), this $(libraries "$build/chimewell")"
# The loop above starts each run from this shell, which adds a little to both copies alike;
# farm-bench, where installed, starts the processes directly and takes the ratio pair by pair.
if command -v farm-bench >/dev/null; then
    for command in month list; do
        echo "farm-bench, chimewell $command (A this, B other; min, median, max):"
        farm-bench -n "$runs" --warmup 3 --vs "$other $command --data-dir $other_store" \
            -- "$build/chimewell" "$command" --data-dir "$work/store" | grep -E 'wall s|peak MiB|A/B wall'
    done
fi
