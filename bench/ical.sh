#!/usr/bin/env bash
# The iCalendar commands as a person runs them, whole processes:
# - export of a store of 100,000 alerts (one in twenty recurring) against `chimewell list
#   --json` of its one-time and its recurring alerts on the same store (target: at most 2x);
# - the peak memory (max RSS) of the export on 1,000 and on 100,000 alerts (flat: what it
#   holds does not grow with the store);
# - import of 10,000 events, their repeats checked against libical's expansion, in one
#   transaction into a new store (target: at most 5 s).
# Each figure is the median of RUNS runs (min and max beside it).
#
# Usage: bench/ical.sh [BUILD_DIR [RUNS]]    (defaults: build, 5)
set -euo pipefail

runs=${2:-5}
source "$(dirname "$0")/prelude.sh"
bench_prelude ical "${1:-}" chimewell chimewell_bench_store
"$build/chimewell_bench_store" export 100000 "$work/big"
"$build/chimewell_bench_store" export 1000 "$work/small"
"$build/chimewell_bench_store" calendar 10000 "$work/events.ics"

/usr/bin/python3 - "$build/chimewell" "$work" "$runs" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time

chimewell, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
cpu = []  # the CPU time of every run, in order: on a busy machine the wall time varies

def run(args, data):
    """Seconds and peak memory (MiB) of one run, its output thrown away."""
    start = time.perf_counter()
    child = subprocess.Popen([chimewell, *args, "--data-dir", data],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"ical.sh: chimewell {' '.join(args)} failed")
    cpu.append(usage.ru_utime + usage.ru_stime)
    return seconds, usage.ru_maxrss / 1024

def figures(label, samples, unit):
    print(f"{label:44} median {statistics.median(samples):8.3f} {unit}"
          f"   (min {min(samples):.3f}, max {max(samples):.3f})")
    return statistics.median(samples)

big, small = f"{work}/big", f"{work}/small"
export = [run(["export"], big) for _ in range(runs)]
export_cpu = cpu[:]
listing = []
for _ in range(runs):
    one, _ = run(["list", "--json"], big)
    two, _ = run(["list", "--recurring", "--json"], big)
    listing.append(one + two)
e = figures("export, 100,000 alerts", [s for s, _ in export], "s")
l = figures("list --json, both kinds, same store", listing, "s")
print(f"{'ratio export / list --json':44} {e / l:.2f}x   (target: at most 2x)")
figures("  export's CPU time", export_cpu, "s")
m_small = figures("export peak memory, 1,000 alerts", [run(["export"], small)[1] for _ in range(runs)], "MiB")
m_big = figures("export peak memory, 100,000 alerts", [m for _, m in export], "MiB")
print(f"{'memory ratio 100,000 / 1,000':44} {m_big / m_small:.2f}x   (flat: about 1x)")

imports, cpu = [], []
for i in range(runs):
    data = f"{work}/import-{i}"
    imports.append(run(["import", f"{work}/events.ics", "--yes"], data)[0])
    shutil.rmtree(data)
figures("import, 10,000 events, one transaction", imports, "s")
figures("  its CPU time", cpu, "s")
print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores (target: at most 5 s)")
PY
