#!/usr/bin/env bash
# The calendar window's cost on stores of growing weight, each against the store of five
# lines a day (all a day cell shows at once): opening the window on this month, and a month
# step (Next and Prev in turn), in CPU until the program is quiet, and resident memory
# after the steps. Runs on a private Xvfb with the real window (chimewell_window_bench).
#
# Usage: bench/window.sh [BUILD_DIR [RUNS [EVERY_MINUTE...]]]
#        (defaults: build, 3, 300; the figures are medians of RUNS runs, each of 6 steps)
# BASE=DIR also measures DIR's chimewell_window_bench on the same stores (the program
# before a change); stores heavier than BASE_MAX alerts every minute (default 5) are left
# out for it, as its memory grows with every occurrence.
set -uo pipefail

build_arg=${1:-}
runs=${2:-3}
shift $(($# < 2 ? $# : 2))
heavy=("${@:-300}")
export LC_ALL=C QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
for tool in xvfb-run bc; do
    command -v "$tool" >/dev/null || { echo "window.sh: $tool is not installed" >&2; exit 1; }
done

source "$(dirname "$0")/prelude.sh"
bench_prelude window "$build_arg" chimewell_window_bench chimewell_bench_store
stores=(lines busy)
"$build/chimewell_bench_store" lines 0 "$work/lines" || exit 1
"$build/chimewell_bench_store" busy "$work/busy" || exit 1
for n in "${heavy[@]}"; do
    "$build/chimewell_bench_store" lines "$n" "$work/minute$n" || exit 1
    stores+=("minute$n")
done

field() { sed -E "s/.*$2=([0-9.]+).*/\1/" "$1" | sort -g | awk '{v[NR] = $1} END {print v[int((NR + 1) / 2)]}'; }

measure() { # PROGRAM_DIR NAME
    for store in "${stores[@]}"; do
        if [ "$2" = before ] && [[ $store == minute* ]] && ((${store#minute} > ${BASE_MAX:-5})); then
            continue
        fi
        for ((i = 0; i < runs; ++i)); do
            xvfb-run -a -s "-screen 0 1024x768x24" "$1/chimewell_window_bench" "$work/$store" \
                >>"$work/$2-$store" 2>"$work/$2-$store.err" ||
                { echo "window.sh: $2 on $store failed:" >&2; cat "$work/$2-$store.err" >&2; exit 1; }
        done
    done
}

report() { # NAME
    echo
    echo "$1 (medians of $runs runs; CPU in ms, memory in MiB)"
    printf '%-34s %10s %10s %12s %10s\n' store open step "step / 5-a-day" memory
    local base_step
    base_step=$(field "$work/$1-lines" step_ms)
    local base_rss
    base_rss=$(field "$work/$1-lines" rss_mib)
    for store in "${stores[@]}"; do
        [ -f "$work/$1-$store" ] || continue
        local name=$store
        [ "$store" = lines ] && name="5 lines a day"
        [ "$store" = busy ] && name="the busy store"
        [[ $store == minute* ]] && name="5 a day + ${store#minute} every minute"
        printf '%-34s %10s %10s %11.1fx %10s (%+.1f)\n' "$name" "$(field "$work/$1-$store" open_ms)" \
            "$(field "$work/$1-$store" step_ms)" \
            "$(echo "$(field "$work/$1-$store" step_ms) / $base_step" | bc -l)" \
            "$(field "$work/$1-$store" rss_mib)" \
            "$(echo "$(field "$work/$1-$store" rss_mib) - $base_rss" | bc -l)"
    done
}

echo "Measuring (load $(cut -d' ' -f1-3 /proc/loadavg))..."
measure "$build" after
[ -n "${BASE:-}" ] && measure "$(cd "$BASE" && pwd)" before
report after
[ -n "${BASE:-}" ] && report before
echo "load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
