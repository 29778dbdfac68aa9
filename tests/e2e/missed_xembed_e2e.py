"""Alerts that fell due while Chimewell was not running, on an XEmbed tray (trayer), whose
balloons have no buttons: the start's summary, killed while it waited its turn behind the
first balloon, comes at the next start as a balloon; a click on it opens the calendar at
the first missed alert, and the alert frame's Snooze puts that alert off. The stop is
written into the store as a stopped program would have left it; no minute is waited for.
Usage: /usr/bin/python3 missed_xembed_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt
import os
import signal

from chimewell_e2e import E2EError, Session, Steps, run, text_of, time_text
from missed_snooze_e2e import DENTIST, PLUMBER, minute_text, snooze_with, snoozed_line, sql


def test(s: Session) -> None:
    step = Steps()
    now = dt.datetime.now().replace(second=0, microsecond=0)
    sql(s, "UPDATE Settings SET Value = ? WHERE Name = 'AnnouncedSince'",
        (minute_text(now - dt.timedelta(minutes=30)),))
    first = now - dt.timedelta(minutes=20)
    s.store.add_alert(DENTIST[0], first.date(), first.time(), DENTIST[1])
    later = now - dt.timedelta(minutes=10)
    s.store.add_alert(PLUMBER[0], later.date(), later.time(), PLUMBER[1])
    step("a stop over two alerts' minutes: the store as the stopped program left it")

    killed = s.launch(wait=False)
    killed.wait_for_log("balloon: Chimewell is Now Activated", 20)
    os.kill(killed.pid, signal.SIGKILL)
    killed.wait_exit()
    if "2 Alerts Were Missed" in killed.log():
        raise E2EError("the summary was shown before the kill: nothing was tried")
    s.programs.remove(killed)  # the next start is the session's program
    step("killed (kill -9) while the summary waited its turn behind the first balloon")

    program = s.launch()
    program.wait_for_log("balloon: 2 Alerts Were Missed", 20)
    balloon = s.balloon("2 Alerts Were Missed")
    s.screenshot("missed-balloon")
    s.click(balloon)
    program.wait_for_log(f"opened: {DENTIST[0]}")
    calendar = s.window(s.month_caption(first.date()))
    frame = s.find(calendar, "frame", visible=True)
    expected = f"{time_text(first.hour, first.minute)}: {DENTIST[0]}\n{DENTIST[1]}"
    if text_of(s.find(frame, "text")) != expected:
        raise E2EError(f"the alert's frame shows {text_of(s.find(frame, 'text'))!r}")
    step("the next start's summary came as a balloon, nothing lost; a click opened the "
         "calendar at the first missed alert")

    until = snooze_with(s, frame, 15, DENTIST[0])
    calendar = s.window(s.month_caption(until.date()))
    snoozed_line(s, calendar, DENTIST[0], until)
    s.screenshot("frame-snoozed")
    step(f"the frame's Snooze, 15 Minutes, put it off to {until:%H:%M}, marked in its day cell")

    if s.exit_program() != 0:
        raise E2EError("the program did not end well")
    step("Exit from the tray menu ended the program")


if __name__ == "__main__":
    run(test, tray="trayer")
