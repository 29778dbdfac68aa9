"""Changes that another program makes to the store while Chimewell runs: an alert added
with `chimewell add` for the coming minute is announced in it; an alert removed with
`chimewell delete` a minute before it falls due is never announced. With the lock folder
removed, a second start still says "Chimewell is Already Running". The store replaced by
another file moved to its place (a restored copy): its alerts are announced, nothing twice.
Usage: /usr/bin/python3 store_changes_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt
import os
import sqlite3
import subprocess

from chimewell_e2e import E2EError, Session, Steps, run, time_text, wait_for


def chimewell(s: Session, *args: str) -> str:
    """Runs a command of the program on the session's store; returns what it printed."""
    done = subprocess.run([str(s.program), *args, "--data-dir", str(s.store.folder)],
                          capture_output=True, text=True, timeout=30)
    if done.returncode != 0:
        raise E2EError(f"chimewell {' '.join(args)} ended with status {done.returncode}: "
                       f"{done.stderr.strip()}")
    return done.stdout


def test(s: Session) -> None:
    step = Steps()
    # Two minutes of today, the first far enough off for the start and both commands, the
    # second with it on the same day.
    due = s.due_soon(lead=20)
    while (due + dt.timedelta(minutes=1)).date() != due.date():
        wait_for(lambda: dt.datetime.now().date() != due.date(), 90, "the day to turn")
        due = s.due_soon(lead=20)
    later = due + dt.timedelta(minutes=1)
    doomed = s.store.add_alert("Cancelled walk", s.today, later.time(), "Rain all day")
    step(f"alert 'Cancelled walk' stored for {time_text(later.hour, later.minute)}")

    s.launch()
    s.wait_for_log("balloon: Chimewell is Now Activated")
    step("the program runs")

    said = chimewell(s, "add", "--title", "Stretch", "--date", f"{due:%m/%d/%Y}",
                     "--time", time_text(due.hour, due.minute), "--text", "Five minutes")
    # What a command did is on stdout; its "Alert Saved" box is a line on stderr.
    if not (said.startswith("Set the one-time alert: ") and said.rstrip().endswith(" Stretch")):
        raise E2EError(f"chimewell add said {said!r}")
    chimewell(s, "delete", str(doomed), "--yes")
    if any(r["AlertTitle"] == "Cancelled walk" for r in s.store.rows()):
        raise E2EError("chimewell delete left the alert in the store")
    if dt.datetime.now() >= due:
        raise E2EError(f"the commands ended after {due:%H:%M}, the minute they aimed at")
    step(f"chimewell add 'Stretch' for {time_text(due.hour, due.minute)}, "
         f"chimewell delete 'Cancelled walk' (RecNo {doomed})")

    s.wait_for_log("balloon: Stretch | Five minutes",
                   (due - dt.datetime.now()).total_seconds() + 25)
    if dt.datetime.now() < due:
        raise E2EError(f"'Stretch' was announced before {due:%H:%M}")
    step(f"'Stretch' announced at {dt.datetime.now():%H:%M:%S}")

    # The minute after the deleted alert's, with the tick's margin: still nothing of it.
    wait_for(lambda: dt.datetime.now() >= later + dt.timedelta(seconds=5),
             (later - dt.datetime.now()).total_seconds() + 20, "the deleted alert's minute")
    if "Cancelled walk" in s.main.log():
        raise E2EError("the deleted alert was announced")
    if s.main.log().count("balloon: Stretch |") != 1:
        raise E2EError("'Stretch' was announced more than once")
    step(f"{time_text(later.hour, later.minute)} passed: 'Cancelled walk' was not announced")

    (s.store.folder / "Chimewell.lock").rmdir()
    second = s.launch()
    said = s.answer("Chimewell", "OK", program=second)
    if said != "Chimewell is Already Running":
        raise E2EError(f"a second start with the lock folder removed said {said!r}")
    if second.wait_exit() != 0:
        raise E2EError("the second start did not end well")
    step("lock folder removed: a second start says 'Chimewell is Already Running'")

    # A copy of the store, as a back-up holds it, with one alert more, moved to its place.
    restored = s.store.folder / "restored.mdb"
    os.close(os.open(restored, os.O_CREAT | os.O_EXCL | os.O_WRONLY, 0o600))
    with sqlite3.connect(s.store.path) as source, sqlite3.connect(restored) as copy:
        source.backup(copy)
    replaced_due = s.due_soon(lead=20)
    with sqlite3.connect(restored) as copy:
        copy.execute("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, AlertContent) "
                     "VALUES(?, ?, ?, ?)",
                     (f"{replaced_due:%Y-%m-%d}", time_text(replaced_due.hour, replaced_due.minute),
                      "Restored walk", "From the copy"))
    os.replace(restored, s.store.path)
    step(f"the store replaced by a copy with 'Restored walk' at "
         f"{time_text(replaced_due.hour, replaced_due.minute)}")
    s.wait_for_log("balloon: Restored walk | From the copy",
                   (replaced_due - dt.datetime.now()).total_seconds() + 25)
    if s.main.log().count("balloon: Stretch |") != 1:
        raise E2EError("'Stretch' was announced again from the restored copy")
    if "Store Gone" in s.main.log():
        raise E2EError("the replaced store was told as gone")
    step("the restored copy's alert announced, nothing twice")

    if s.exit_program() != 0:
        raise E2EError("the program did not end well")
    step("Exit from the tray menu")


if __name__ == "__main__":
    run(test)
