#!/usr/bin/env bash
# Start-up as a person meets it, on the two kinds of tray, for Chimewell on an empty store
# and on the benchmark's busy store moved to this month, each against a bare Qt tray program
# (one icon, one balloon):
# - an XEmbed tray alone (trayer on a private Xvfb, a session bus without a StatusNotifier
#   watcher, as with trayer and the panels that offer only XEmbed): the time from the start
#   of the process until its icon is painted in the tray;
# - a StatusNotifier tray (the test folder's watcher with a host registered, beside
#   trayer): the time until the program's item has registered with the watcher, after which
#   the panel draws it;
# and the peak memory two seconds after that (VmHWM, once the due-alert timer's first tick
# has run). The two programs run in turn, RUNS times each per store and tray; the figures
# are medians, and the ratios are Chimewell's over the bare program's.
#
# Usage: bench/startup.sh [BUILD_DIR [RUNS]]    (defaults: build, 15; VERBOSE=1 shows each run)
set -uo pipefail

runs=${2:-15}
time_target=1.2
memory_target=1.3

export LC_ALL=C
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
for tool in Xvfb trayer xwininfo dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "startup.sh: $tool is not installed" >&2; exit 1; }
done

source "$(dirname "$0")/prelude.sh"
bench_prelude startup "${1:-}" chimewell chimewell_bare_tray chimewell_tray_clock \
    chimewell_bench_store
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
xvfb_pid='' trayer_pid='' bus_pid='' watcher_pid=''
cleanup() {
    local pid
    for pid in "$watcher_pid" "$trayer_pid" "$bus_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

wait_for() { # SECONDS COMMAND...
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.1
    done
}

# A private X server, a session bus as every desktop has, and a tray.
for n in $(seq 70 89); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    if wait_for 10 test -e "/tmp/.X11-unix/X$n" && DISPLAY=":$n" xwininfo -root >/dev/null 2>&1; then
        export DISPLAY=":$n"
        break
    fi
    kill "$xvfb_pid" 2>/dev/null
    xvfb_pid=''
done
[ -n "$xvfb_pid" ] || { echo "startup.sh: no free display for Xvfb" >&2; exit 1; }
{ read -r DBUS_SESSION_BUS_ADDRESS && read -r bus_pid; } < <(dbus-daemon --session --fork \
    --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
    --transparent false --tint 0x444444 >"$work/trayer.log" 2>&1 &
trayer_pid=$!
tray_up() { xwininfo -root -tree | grep -q '"panel"'; }
wait_for 15 tray_up || { echo "startup.sh: trayer's panel did not appear" >&2; exit 1; }

for store in empty busy; do
    "$build/chimewell_bench_store" "$store" "$work/$store" || exit 1
done

# run STORE PROGRAM: one start on the tray of $tray, its figures appended to
# $work/TRAY-STORE-PROGRAM.
run() {
    local command=("$build/chimewell_bare_tray")
    [ "$2" = chimewell ] && command=("$build/chimewell" --data-dir "$work/$1")
    local clock=("$build/chimewell_tray_clock")
    [ "$tray" = statusnotifier ] && clock+=(--items "$work/items.log")
    local line
    line=$("${clock[@]}" -- "${command[@]}" 2>>"$work/clock.log") ||
        { echo "startup.sh: $2 on the $1 store: no icon in the $tray tray" >&2; exit 1; }
    [ -n "${VERBOSE:-}" ] && echo "  $tray $1 $2: $line"
    echo "$line" >>"$work/$tray-$1-$2"
    sleep 0.3 # the tray lets go of the icon
}

quantile() { # FILE FIELD Q: the Q-quantile (0.5: the median) of a field of the runs' lines
    sed -E "s/.*$2=([0-9.]+).*/\1/" "$1" | sort -g | awk -v q="$3" '{v[NR] = $1} END {
        at = 1 + (NR - 1) * q
        i = int(at)
        print (i < NR) ? v[i] + (at - i) * (v[i + 1] - v[i]) : v[NR]
    }'
}

echo "Measuring $runs starts of each program on each store and tray (display $DISPLAY, load $(cut -d' ' -f1-3 /proc/loadavg))..."
for tray in xembed statusnotifier; do
    if [ "$tray" = statusnotifier ]; then
        /usr/bin/python3 "$root/tests/e2e/fake_sn_watcher.py" --host --log "$work/items.log" \
            >"$work/watcher.out" 2>&1 &
        watcher_pid=$!
        wait_for 10 grep -q ready "$work/watcher.out" ||
            { echo "startup.sh: the StatusNotifier watcher did not start" >&2; exit 1; }
    fi
    for store in empty busy; do
        run "$store" bare >/dev/null && rm -f "$work/$tray-$store-bare" # warm the caches
        run "$store" chimewell >/dev/null && rm -f "$work/$tray-$store-chimewell"
        for ((i = 0; i < runs; ++i)); do
            if ((i % 2)); then
                run "$store" chimewell && run "$store" bare
            else
                run "$store" bare && run "$store" chimewell
            fi
        done
    done
done

month=$(date +'%B %Y')
echo
echo "Start-up until the icon is in the tray, and peak memory (medians of $runs runs)"
echo "load after the runs: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "(the middle half of the times in brackets)"
for tray in xembed statusnotifier; do
    echo
    if [ "$tray" = xembed ]; then
        printf '%-30s %24s %12s\n' "XEmbed tray alone (trayer)" "icon painted" "peak memory"
    else
        printf '%-30s %24s %12s\n' "StatusNotifier tray" "item registered" "peak memory"
    fi
    for store in empty busy; do
        [ "$store" = empty ] && title="empty store" || title="busy store moved to $month"
        echo "$title:"
        f="$work/$tray-$store"
        awk -v bare_ms="$(quantile "$f-bare" paint_ms 0.5)" \
            -v bare_low="$(quantile "$f-bare" paint_ms 0.25)" \
            -v bare_high="$(quantile "$f-bare" paint_ms 0.75)" \
            -v app_ms="$(quantile "$f-chimewell" paint_ms 0.5)" \
            -v app_low="$(quantile "$f-chimewell" paint_ms 0.25)" \
            -v app_high="$(quantile "$f-chimewell" paint_ms 0.75)" \
            -v bare_kb="$(quantile "$f-bare" hwm_kb 0.5)" \
            -v app_kb="$(quantile "$f-chimewell" hwm_kb 0.5)" \
            -v time_target="$time_target" -v memory_target="$memory_target" 'BEGIN {
            printf "  %-28s %6.1f ms (%5.1f-%5.1f) %8.1f MiB\n", "bare Qt tray program", bare_ms,
                bare_low, bare_high, bare_kb / 1024
            printf "  %-28s %6.1f ms (%5.1f-%5.1f) %8.1f MiB\n", "Chimewell", app_ms, app_low,
                app_high, app_kb / 1024
            time_ratio = app_ms / bare_ms
            memory_ratio = app_kb / bare_kb
            verdict = (time_ratio <= time_target && memory_ratio <= memory_target) ? "met" : "MISSED"
            printf "  %-28s %9.2fx %24.2fx   (targets %sx and %sx: %s)\n", "ratio", time_ratio,
                memory_ratio, time_target, memory_target, verdict
        }'
    done
done
