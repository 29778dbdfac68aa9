"""Alerts that fell due while Chimewell was not running, and snoozes: first on an XFCE-style
desktop (the panel's StatusNotifier tray and the test's notification daemon), then with no
tray (the program's own pop-up). Each stop of the program is real; the minutes that pass
while it is stopped are written into the store as a stopped program would have left it,
so that only one real minute is waited for: the snooze's.

1. A stop over two alerts' minutes: the start tells both in one summary; its "Snooze 10
   Minutes" puts both off, and their new day cell marks them.
2. The snoozes came due while stopped: the next start tells them as missed; a click on the
   summary opens the calendar at the first. Killed, the start after tells nothing again.
3. No tray: an alert missed comes as the pop-up, whose Snooze puts it off 5 minutes; its
   new minute moved to the coming one while stopped, it comes back in that minute as
   "Snoozed: TITLE".
Usage: /usr/bin/python3 missed_snooze_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt
import os
import signal
import sqlite3
import subprocess
import time

from chimewell_e2e import (E2EError, Program, Session, Steps, run, text_of, time_text,
                           wait_for)

DENTIST = ("Dentist", "Bring the card")
PLUMBER = ("Call the plumber", "About the tap")
FERNS = ("Water the ferns", "Both pots by the window")


def minute_text(moment: dt.datetime) -> str:
    """A minute as the store keeps what was told and snoozed."""
    return moment.strftime("%Y-%m-%dT%H:%M")


def sql(s: Session, statement: str, values: tuple = ()) -> list[tuple]:
    with sqlite3.connect(s.store.path, timeout=10) as db:
        return db.execute(statement, values).fetchall()


def snoozes(s: Session) -> list[tuple[str, dt.datetime]]:
    """The snoozes kept: each alert's title and the minute it comes back."""
    return [(title, dt.datetime.strptime(until, "%Y-%m-%dT%H:%M")) for title, until in sql(
        s, "SELECT a.AlertTitle, s.Until FROM Snoozes s JOIN Alerts a ON a.RecNo = s.RecNo "
           "WHERE s.MultiAlert = 0 ORDER BY s.Until, a.RecNo")]


def notification(s: Session, summary: str, after: int = 0, timeout: float = 15) -> dict:
    return wait_for(lambda: next((n for n in s.notifications()[after:]
                                  if n["summary"] == summary), None),
                    timeout, f"a notification {summary!r}")


def snoozed_line(s: Session, calendar, title: str, until: dt.datetime) -> None:
    """The alert's line in the cell of its new day, at its new time, marked."""
    day = s.find(calendar, "list", f"{until.month}/{until.day}/{until.year}")
    note = f"Snoozed until {until.hour % 12 or 12}:{until.minute:02d} " \
           f"{'AM' if until.hour < 12 else 'PM'}"
    s.find(day, "list item", f"{until:%H:%M} {title} (snoozed)", description=note)


def snooze_with(s: Session, holder, minutes: int, title: str) -> dt.datetime:
    """Chooses "N Minutes" on the Snooze button in holder (the pop-up or the alert frame);
    checks that the store keeps the one snooze, of that alert, N minutes on. Returns the
    minute it comes back."""
    opened = time.monotonic()
    pressed = dt.datetime.now().replace(second=0, microsecond=0)
    s.click(s.find(holder, name="Snooze", visible=True))
    s.choose(s.popup_menu(opened), f"{minutes} Minutes")
    kept = wait_for(lambda: snoozes(s) or None, 10, f"the snooze of {title!r}")
    if len(kept) != 1 or kept[0][0] != title or not dt.timedelta(minutes=minutes) <= \
            kept[0][1] - pressed <= dt.timedelta(minutes=minutes + 1):
        raise E2EError(f"the snoozes kept are {kept}, pressed at {pressed}")
    return kept[0][1]


def exit_from_menu(s: Session, program: Program) -> None:
    s.sn_menu("Exit", program)
    s.answer("Exit Chimewell?", "Yes", program)
    if program.wait_exit() != 0:
        raise E2EError("the program did not end well")


def test(s: Session) -> None:
    step = Steps()
    s.start_notifyd()
    now = dt.datetime.now().replace(second=0, microsecond=0)
    # The store began to keep what it told half an hour ago; two alerts fell due since.
    sql(s, "UPDATE Settings SET Value = ? WHERE Name = 'AnnouncedSince'",
        (minute_text(now - dt.timedelta(minutes=30)),))
    missed = [(now - dt.timedelta(minutes=20), DENTIST), (now - dt.timedelta(minutes=10), PLUMBER)]
    for at, (title, text) in missed:
        s.store.add_alert(title, at.date(), at.time(), text)
    step("a stop over two alerts' minutes: the store as the stopped program left it")

    # --- 1. the start's summary, snoozed through the notification's action -------------
    program = s.launch()
    s.sn_item(program)
    summary = notification(s, "2 Alerts Were Missed")
    lines = summary["body"].split("\n")
    if len(lines) != 2 or not lines[0].endswith(" " + DENTIST[0]) \
            or not lines[1].endswith(" " + PLUMBER[0]):
        raise E2EError(f"the summary lists {summary['body']!r}")
    if summary["actions"][:2] != ["default", "Open"] or \
            summary["actions"][2:] != ["snooze", "Snooze 10 Minutes"]:
        raise E2EError(f"the summary's actions are {summary['actions']}")
    step("the start told both alerts in one summary, oldest first, with \"Snooze 10 Minutes\"")

    pressed = dt.datetime.now().replace(second=0, microsecond=0)
    s.notifyd_invoke("snooze", summary["id"])
    kept = wait_for(lambda: snoozes(s) if len(snoozes(s)) == 2 else None, 10, "two snoozes")
    until = kept[0][1]
    if [t for t, _ in kept] != [DENTIST[0], PLUMBER[0]] or kept[1][1] != until \
            or not dt.timedelta(minutes=10) <= until - pressed <= dt.timedelta(minutes=11):
        raise E2EError(f"the snoozes kept are {kept}, pressed at {pressed}")
    listed = subprocess.run([str(s.program), "--data-dir", str(s.store.folder), "list",
                             "--snoozed"], capture_output=True, text=True, timeout=30)
    if listed.returncode != 0 or DENTIST[0] not in listed.stdout \
            or PLUMBER[0] not in listed.stdout:
        raise E2EError(f"list --snoozed printed {listed.stdout!r} {listed.stderr!r}")
    s.sn_activate(program)
    calendar = s.window(s.month_caption(until.date()), program=program)
    snoozed_line(s, calendar, DENTIST[0], until)
    s.screenshot("snoozed-lines")
    step(f"the action put both off to {until:%H:%M}: kept in the store, listed by "
         "list --snoozed, marked in their day cell")
    exit_from_menu(s, program)

    # --- 2. the snoozes came due while stopped; the summary's click ------------------------
    sql(s, "UPDATE Snoozes SET Until = ?", (minute_text(now - dt.timedelta(minutes=1)),))
    calls = len(s.notifications())
    program = s.launch()
    summary = notification(s, "2 Alerts Were Missed", after=calls)
    if DENTIST[0] not in summary["body"].split("\n")[0]:
        raise E2EError(f"the summary of the snoozes lists {summary['body']!r}")
    mark = program.log_size()
    s.notifyd("Click", summary["id"])
    program.wait_for_log(f"opened: {DENTIST[0]}", after=mark)
    first = missed[0][0]
    calendar = s.window(s.month_caption(first.date()), program=program)
    frame = s.find(calendar, "frame", visible=True)
    expected = f"{time_text(first.hour, first.minute)}: {DENTIST[0]}\n{DENTIST[1]}"
    if text_of(s.find(frame, "text")) != expected:
        raise E2EError(f"the alert's frame shows {text_of(s.find(frame, 'text'))!r}")
    if snoozes(s):
        raise E2EError(f"snoozes told are still kept: {snoozes(s)}")
    step("the snoozes came due while stopped: the next start told them as missed, and a "
         "click on the summary opened the calendar at the first")

    os.kill(program.pid, signal.SIGKILL)
    program.wait_exit()
    calls = len(s.notifications())
    program = s.launch()
    program.wait_for_log("Chimewell is Now Activated")
    time.sleep(2)
    told = [n["summary"] for n in s.notifications()[calls:]]
    if told != ["Chimewell is Now Activated"]:
        raise E2EError(f"the start after a kill -9 told {told}")
    step("killed (kill -9) and started again: nothing told twice")
    exit_from_menu(s, program)

    # --- 3. no tray: the pop-up's Snooze, and the snooze back at its minute ---------------
    s.stop_panel()
    ferns_at = dt.datetime.now().replace(second=0, microsecond=0) - dt.timedelta(minutes=2)
    s.store.add_alert(FERNS[0], ferns_at.date(), ferns_at.time(), FERNS[1])
    program = s.launch()
    calendar = s.window(s.month_caption(), program=program)
    program.wait_for_log(f"popup: Missed: {FERNS[0]}", 15)
    popup = s.window("Chimewell Alert", program=program)
    s.find(popup, "label", f"Missed: {FERNS[0]}")
    until = snooze_with(s, popup, 5, FERNS[0])
    snoozed_line(s, calendar, FERNS[0], until)
    step(f"without a tray the missed alert came as the pop-up; its Snooze, 5 Minutes, put "
         f"it off to {until:%H:%M}, marked in its day cell")
    s.close_window(calendar.name, program)
    s.answer("Exit Chimewell?", "Yes", program)
    program.wait_exit()

    due = s.due_soon(lead=12)
    sql(s, "UPDATE Snoozes SET Until = ?", (minute_text(due),))
    program = s.launch()
    s.window(s.month_caption(), program=program)
    print(f"waiting for {due:%H:%M} ({(due - dt.datetime.now()).total_seconds():.0f} s) ...",
          flush=True)
    mark = program.log_size()
    program.wait_for_log(f"popup: Snoozed: {FERNS[0]}",
                         (due - dt.datetime.now()).total_seconds() + 20, after=mark)
    if not due <= dt.datetime.now() < due + dt.timedelta(minutes=1):
        raise E2EError(f"the snooze came back at {dt.datetime.now()}, not in {due:%H:%M}")
    popup = s.window("Chimewell Alert", program=program)
    s.find(popup, "label", f"Snoozed: {FERNS[0]}")
    s.screenshot("snoozed-popup")
    if snoozes(s):
        raise E2EError(f"the snooze told is still kept: {snoozes(s)}")
    step(f"started again, the snooze came back in its minute, {due:%H:%M}, as "
         f"\"Snoozed: {FERNS[0]}\"")
    program.kill()


if __name__ == "__main__":
    run(test, tray="xfce")
