#!/usr/bin/env bash
# The commands on the terminal as a person runs them, against another copy of the program
# (an earlier build, kept outside the repository): `chimewell month` and `chimewell list` on
# an empty store, each command of the two copies in turn, RUNS times after a warm-up. The
# figures are the medians of the wall-clock times of whole processes; the ratio is this
# build's over the other copy's. Also counts the libraries each copy's `month` loads.
#
# Usage: bench/terminal_commands.sh OTHER_CHIMEWELL [BUILD_DIR [RUNS]]   (defaults: build, 40)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
other=${1:?the other copy of chimewell to measure against}
build=$(cd "${2:-$root/build}" && pwd) || exit 1
runs=${3:-40}
target=0.6

echo "Building..."
cmake --build "$build" --target chimewell chimewell_bench_store >/dev/null ||
    { echo "terminal_commands.sh: the build failed" >&2; exit 1; }

work=$(mktemp -d /tmp/chimewell-terminal.XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/chimewell_bench_store" empty "$work/store" || exit 1

# run NAME PROGRAM ARGS...: one run, its wall time in milliseconds appended to $work/NAME.ms.
run() {
    local name=$1 start end
    shift
    start=$EPOCHREALTIME
    "$@" --data-dir "$work/store" >/dev/null ||
        { echo "terminal_commands.sh: $name failed" >&2; exit 1; }
    end=$EPOCHREALTIME
    echo "$start $end" | awk '{ printf "%.3f\n", ($2 - $1) * 1000 }' >>"$work/$name.ms"
}

median() {
    sort -g "$1" | awk '{v[NR] = $1} END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

libraries() {
    LD_DEBUG=libs "$1" month --data-dir "$work/store" 2>&1 >/dev/null | grep -c 'calling init:'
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
