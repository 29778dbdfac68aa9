#!/usr/bin/env bash
# The sync with a calendar folder as a person runs it, whole processes, on a store of
# 10,000 alerts (one in twenty recurring) and its folder of 10,000 files:
# - the first sync, which writes every file;
# - a sync that finds nothing changed (target: under 1 s): it reads no file whose size and
#   time it has seen, and writes nothing;
# - for comparison, the same after every file was touched (each read again and found
#   unchanged), and a sync that takes 100 files changed by another program.
# Each figure is the median of RUNS runs (min and max beside it).
#
# Usage: bench/sync.sh [BUILD_DIR [RUNS]]    (defaults: build, 5)
set -euo pipefail

runs=${2:-5}
source "$(dirname "$0")/prelude.sh"
bench_prelude sync "${1:-}" chimewell chimewell_bench_store
"$build/chimewell_bench_store" export 10000 "$work/data"
mkdir "$work/calendar"

/usr/bin/python3 - "$build/chimewell" "$work" "$runs" <<'PY'
import os, statistics, subprocess, sys, time
from pathlib import Path

chimewell, work, runs = sys.argv[1], Path(sys.argv[2]), int(sys.argv[3])
folder = work / "calendar"

def run():
    """Seconds and CPU seconds of one sync."""
    start = time.perf_counter()
    child = subprocess.Popen([chimewell, "sync", str(folder), "--data-dir", str(work / "data")],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("sync.sh: chimewell sync failed")
    return time.perf_counter() - start, usage.ru_utime + usage.ru_stime

def figures(label, samples):
    wall = [w for w, _ in samples]
    print(f"{label:52} median {statistics.median(wall):7.3f} s   (min {min(wall):.3f}, "
          f"max {max(wall):.3f}; CPU {statistics.median(c for _, c in samples):.3f} s)")

figures("first sync: 10,000 alerts to 10,000 files", [run()])
if len(list(folder.glob("*.ics"))) != 10000:
    sys.exit("sync.sh: the first sync did not write 10,000 files")
mdb = work / "data" / "Nudgery.mdb"
before = mdb.stat().st_mtime_ns
figures("sync that finds nothing changed", [run() for _ in range(runs)])
if mdb.stat().st_mtime_ns != before:
    sys.exit("sync.sh: a sync that found nothing changed wrote to the store")

def touch_all():
    for f in folder.glob("*.ics"):
        os.utime(f)
samples = []
for _ in range(runs):
    touch_all()
    samples.append(run())
figures("  the same after every file was touched", samples)

files = sorted(folder.glob("*.ics"))[:100]
samples = []
for n in range(runs):
    for f in files:
        f.write_text(f.read_text().replace("SUMMARY:", f"SUMMARY:{n}", 1))
    samples.append(run())
figures("  a sync that takes 100 files changed elsewhere", samples)
print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores (target: nothing "
      "changed under 1 s)")
PY
