#!/usr/bin/env bash
# The iCalendar commands as a person runs them, whole processes:
# - export of a store of 100,000 alerts (one in twenty recurring): its CPU time (target: at
#   most 1 s) and its peak memory (max RSS) on 1,000 and on 100,000 alerts (flat: what it
#   holds does not grow with the store);
# - import of 10,000 events, their repeats checked against libical's expansion, in one
#   transaction into a new store, against python's icalendar parsing the same file (the
#   floor: reading it; target: at most 1.5x in CPU time);
# - the peak memory of importing 100,000 events against 10,000 (target: at most 1.5x).
# Each figure is the median of RUNS runs (min and max beside it); the import of 100,000
# events runs once.
#
# Usage: bench/ical.sh [BUILD_DIR [RUNS]]    (defaults: build, 5)
set -euo pipefail

runs=${2:-5}
source "$(dirname "$0")/prelude.sh"
bench_prelude ical "${1:-}" chimewell chimewell_bench_store
"$build/chimewell_bench_store" export 100000 "$work/big"
"$build/chimewell_bench_store" export 1000 "$work/small"
"$build/chimewell_bench_store" calendar 10000 "$work/events.ics"
"$build/chimewell_bench_store" calendar 100000 "$work/many-events.ics"

/usr/bin/python3 - "$build/chimewell" "$work" "$runs" <<'PY'
import os, shutil, statistics, subprocess, sys, time

chimewell, work, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])

def run(command):
    """Seconds, CPU seconds and peak memory (MiB) of one run, its output thrown away."""
    start = time.perf_counter()
    child = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"ical.sh: {' '.join(command)} failed")
    return seconds, usage.ru_utime + usage.ru_stime, usage.ru_maxrss / 1024

def figures(label, samples, unit):
    print(f"{label:48} median {statistics.median(samples):8.3f} {unit}"
          f"   (min {min(samples):.3f}, max {max(samples):.3f})")
    return statistics.median(samples)

def imported(events, i):
    data = f"{work}/import-{i}"
    figures = run([chimewell, "import", events, "--yes", "--data-dir", data])
    shutil.rmtree(data)
    return figures

big, small = f"{work}/big", f"{work}/small"
export = [run([chimewell, "export", "--data-dir", big]) for _ in range(runs)]
figures("export, 100,000 alerts", [s for s, _, _ in export], "s")
e = figures("  its CPU time", [c for _, c, _ in export], "s")
print(f"{'':48} (target: at most 1 s of CPU)")
m_small = figures("export peak memory, 1,000 alerts",
                  [run([chimewell, "export", "--data-dir", small])[2] for _ in range(runs)], "MiB")
m_big = figures("export peak memory, 100,000 alerts", [m for _, _, m in export], "MiB")
print(f"{'memory ratio 100,000 / 1,000':48} {m_big / m_small:.2f}x   (flat: about 1x)")

events = f"{work}/events.ics"
parse = [run(["/usr/bin/python3", "-c",
              "import icalendar, sys; icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())",
              events]) for _ in range(runs)]
imports = [imported(events, i) for i in range(runs)]
figures("import, 10,000 events, one transaction", [s for s, _, _ in imports], "s")
i = figures("  its CPU time", [c for _, c, _ in imports], "s")
p = figures("python icalendar parse, same file, CPU time", [c for _, c, _ in parse], "s")
print(f"{'ratio import / python parse (CPU)':48} {i / p:.2f}x   (target: at most 1.5x)")
m_ten = figures("import peak memory, 10,000 events", [m for _, _, m in imports], "MiB")
_, many_cpu, m_many = imported(f"{work}/many-events.ics", "many")
print(f"{'import of 100,000 events: CPU, peak memory':48} {many_cpu:.3f} s, {m_many:.1f} MiB")
print(f"{'memory ratio 100,000 / 10,000 events':48} {m_many / m_ten:.2f}x   (target: at most 1.5x)")
print(f"load average {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")
PY
