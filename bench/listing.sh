#!/usr/bin/env bash
# The listings on the terminal, whole processes: `chimewell list --json` (both lists) on
# stores of 1,000 and 100,000 alerts (one in twenty recurring), its peak memory (max RSS)
# and time, against `sqlite3 -json` printing the same columns in the same order from the
# same store, and against another copy of the program (an earlier build, kept outside the
# repository) where one is given. The two copies' output is compared byte for byte first.
# Each figure is the median of RUNS runs, the copies taking turns.
#
# Usage: bench/listing.sh [OTHER_CHIMEWELL|-] [BUILD_DIR [RUNS]]    (defaults: -, build, 5)
set -euo pipefail

other=${1:--}
runs=${3:-5}
source "$(dirname "$0")/prelude.sh"
bench_prelude listing "${2:-}" chimewell chimewell_bench_store
"$build/chimewell_bench_store" export 100000 "$work/big"
"$build/chimewell_bench_store" export 1000 "$work/small"

/usr/bin/python3 - "$build/chimewell" "$other" "$work" "$runs" <<'PY'
import glob, os, statistics, subprocess, sys, time

this, other, work, runs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
stores = {"1,000": f"{work}/small", "100,000": f"{work}/big"}
lists = [["list", "--json"], ["list", "--recurring", "--json"]]
# The columns of each list, ordered as `list` orders them by default (latest first).
queries = [
    "SELECT RecNo, AlertDate, AlertTime, AlertTitle FROM Alerts ORDER BY AlertDate DESC, RecNo DESC",
    "SELECT RecNo, AlertDate, AlertTime, AlertTitle, AlertEndDate, AlertEndTime, AlertFrequency,"
    " AlertInterval FROM MultiAlerts ORDER BY AlertDate DESC, RecNo DESC",
]

def store_file(data):
    return glob.glob(f"{data}/**/*.mdb", recursive=True)[0]

def measure(argv):
    """Seconds, CPU seconds and peak memory (MiB) of one run, its output thrown away."""
    start = time.perf_counter()
    child = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"listing.sh: {' '.join(argv)} failed")
    return time.perf_counter() - start, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024

def both_lists(program, data):
    figures = [measure([program, *args, "--data-dir", data]) for args in lists]
    return tuple(sum(f[i] for f in figures) if i < 2 else max(f[i] for f in figures) for i in range(3))

def sqlite(data):
    figures = [measure(["sqlite3", "-readonly", "-json", store_file(data), q]) for q in queries]
    return tuple(sum(f[i] for f in figures) if i < 2 else max(f[i] for f in figures) for i in range(3))

if other != "-":
    for name, data in stores.items():
        for args in lists + [["list", "--sort", "AlertTitle", "--asc"], ["month", "--json"]]:
            # Through files: output held here would count in every later child's peak memory.
            files = [f"{work}/{who}.out" for who in ("this", "other")]
            for program, path in zip((this, other), files):
                with open(path, "wb") as out:
                    subprocess.run([program, *args, "--data-dir", data], stdout=out, check=True)
            if subprocess.run(["cmp", "-s", *files]).returncode != 0:
                sys.exit(f"listing.sh: {' '.join(args)} on {name} alerts differs from the other copy")
    print("output byte for byte the same as the other copy's (list, list --recurring, by title, month)")

results = {}
load_before = os.getloadavg()[0]
for name, data in stores.items():
    samples = {"this": [], "sqlite3": [], "other": []}
    for i in range(runs):
        turn = [("this", lambda: both_lists(this, data)), ("sqlite3", lambda: sqlite(data))]
        if other != "-":
            turn.append(("other", lambda: both_lists(other, data)))
        for key, run in (turn if i % 2 == 0 else reversed(turn)):
            samples[key].append(run())
    results[name] = {k: tuple(statistics.median(s[i] for s in v) for i in range(3))
                     for k, v in samples.items() if v}

print(f"{'store':9} {'who':8} {'time':>9} {'CPU':>9} {'peak memory':>12}")
for name, by in results.items():
    for who, (wall, cpu, rss) in by.items():
        print(f"{name:9} {who:8} {wall:8.3f}s {cpu:8.3f}s {rss:9.1f} MiB")
big, small = results["100,000"], results["1,000"]
print(f"memory 100,000 / 1,000 alerts: {big['this'][2] / small['this'][2]:.2f}x (target at most 2x)")
print(f"time against sqlite3 on 100,000: {big['this'][0] / big['sqlite3'][0]:.2f}x (target at most 2x)")
if "other" in big:
    print(f"against the other copy on 100,000: time {big['this'][0] / big['other'][0]:.2f}x,"
          f" memory {big['this'][2] / big['other'][2]:.2f}x")
print(f"load average {load_before:.1f} before, {os.getloadavg()[0]:.1f} after, on {os.cpu_count()} cores")
PY
