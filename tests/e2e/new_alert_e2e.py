"""A new alert set as a person sets one: the calendar opened from the tray, New on its
toolbar, the editor filled with the keyboard and its arrows, Set, "Alert Saved" answered;
the alert's line in its day, and its balloon at its minute, which a click opens in the
calendar. First, the short way in that stores nothing: a right click on a day, New Alert,
Cancel. Every click is a real one; boxes are answered through the accessibility bus.
It waits for a real minute (about a minute in all).
Usage: /usr/bin/python3 new_alert_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt
import time
from typing import Any, Callable

from chimewell_e2e import (E2EError, Session, Steps, is_checked, is_showing, run, text_of,
                           time_text, wait_for)

TITLE, TEXT = "Tea at Bob's", "Bring the cake"
# Time enough between choosing the minute and its Set for the arrows (up to 8 s: 59 minute
# steps held, 11 hour clicks), so that the alert is not in the past when it is saved.
LEAD = 15


def day_name(day: dt.date) -> str:
    """A day cell's list is named by its date: "12/3/2026"."""
    return f"{day.month}/{day.day}/{day.year}"


def click_until(s: Session, value: Any, arrow: Any, done: Callable[[str], bool]) -> None:
    """Clicks an arrow, one step a click, until done(what the value label reads); each
    click waits for the label to change."""
    for _ in range(60):
        shown = text_of(value)
        if done(shown):
            return
        s.click(arrow)
        wait_for(lambda: text_of(value) != shown, what=f"{arrow.name!r} to step {shown}")
    raise E2EError(f"{arrow.name!r} did not bring the value where it should: {text_of(value)}")


def set_start_time(s: Session, editor: Any, due: dt.datetime) -> None:
    """The start time by its arrows: the minutes first (they carry into the hour), by
    holding "Minute up" and then a click at a time, then the hour, then AM or PM."""
    start = s.find(editor, "label", description="Start time")
    minute_up = s.find(editor, "push button", "Minute up")

    def minutes_short(shown: str) -> int:
        return (due.minute - int(shown[3:])) % 60

    if minutes_short(text_of(start)) > 3:
        # One step at the press, then one every 100 ms: let go a step or two short.
        s.hold(minute_up, (minutes_short(text_of(start)) - 2) * 0.1 - 0.05)
    if minutes_short(text_of(start)) > 30:  # held a step too long
        click_until(s, start, s.find(editor, "push button", "Minute down"),
                    lambda shown: minutes_short(shown) == 0)
    click_until(s, start, minute_up, lambda shown: minutes_short(shown) == 0)
    hour = time_text(due.hour, due.minute)[:2]
    click_until(s, start, s.find(editor, "push button", "Hour up"),
                lambda shown: shown[:2] == hour)
    half = s.find(editor, "radio button", "AM" if due.hour < 12 else "PM")
    s.click(half)
    wait_for(lambda: is_checked(half), what=f"{half.name} chosen")


def test(s: Session) -> None:
    step = Steps()
    # The whole test on one date: not in the last minutes of a day.
    wait_for(lambda: (dt.datetime.now() + dt.timedelta(minutes=3)).date() == dt.date.today(),
             240, "a time more than three minutes before midnight")
    s.today = dt.date.today()
    s.launch()
    s.wait_for_log("balloon: Chimewell is Now Activated")
    s.tray_menu("Show Calendar")
    calendar = s.window(s.month_caption(s.today))
    step(f"the tray menu's Show Calendar opened '{calendar.name}'")

    # The short way: a right click on a day offers New Alert only; Cancel stores nothing.
    other = s.today + dt.timedelta(days=1 if s.today.day < 15 else -1)
    other_day = s.find(calendar, "list", day_name(other))
    since = time.monotonic()
    s.click(other_day, "right")
    menu = s.popup_menu(since)
    offered = [m.name for m in s.find_all(menu, "menu item") if is_showing(m)]
    if offered != ["New Alert"]:
        raise E2EError(f"the menu of a day without a chosen line offers {offered}")
    s.choose(menu, "New Alert")
    editor = s.window("Set New Alert", "dialog")
    shown_date = text_of(s.find(editor, "label", description="Start date"))
    if shown_date != day_name(other):
        raise E2EError(f"the editor opened on {shown_date}, not on the day {day_name(other)}")
    s.click(s.find(editor, "text", "Title"))
    s.type_text("Never stored")
    s.click(s.find(editor, "push button", "Cancel"))
    s.wait_closed(editor)
    if s.store.rows("Alerts") or s.store.rows("MultiAlerts"):
        raise E2EError("Cancel stored an alert")
    step(f"a right click on {day_name(other)}, New Alert, Cancel: nothing stored")

    # The long way: today's cell pressed, then New on the toolbar.
    today = s.find(calendar, "list", day_name(s.today))
    s.click(today)
    s.click(s.find(calendar, "push button", "New"))
    editor = s.window("Set New Alert", "dialog")
    shown_date = text_of(s.find(editor, "label", description="Start date"))
    if shown_date != day_name(s.today):
        raise E2EError(f"New opened the editor on {shown_date}, not on today's cell")
    s.click(s.find(editor, "text", "Title"))
    s.type_text(TITLE)
    s.click(s.find(editor, "text", "Alert text"))
    s.type_text(TEXT)
    wait_for(lambda: text_of(s.find(editor, "text", "Title")) == TITLE, what="the title typed")
    if text_of(s.find(editor, "label", description="Frequency")) != "Once":
        raise E2EError("a new alert does not start as Once")
    step(f"New opened 'Set New Alert' on {shown_date}; title and text typed")

    due = s.due_soon(lead=LEAD)
    if due.date() != s.today:
        raise E2EError(f"the day turned while the editor was open ({due:%x})")
    set_start_time(s, editor, due)
    at = time_text(due.hour, due.minute)
    start = text_of(s.find(editor, "label", description="Start time"))
    if start != at[:5]:
        raise E2EError(f"the arrows set {start}, not {at[:5]}")
    s.screenshot("editor-filled")
    if dt.datetime.now() >= due - dt.timedelta(seconds=3):
        raise E2EError(f"setting the time took until {dt.datetime.now():%X}, too close to {at}")
    step(f"the arrows set the start to {at}")

    s.click(s.find(editor, "push button", "Set"))
    box = s.message_box()
    if box.name != "Alert Saved":
        said = s.answer(box.name, "No" if s.find_all(box, "push button", "No") else "OK")
        raise E2EError(f"Set met the box {box.name!r}: {said!r}")
    message = s.answer("Alert Saved", "OK")
    if message != f"Alert {TITLE} has been set":
        raise E2EError(f"'Alert Saved' reads {message!r}")
    s.wait_closed(editor)
    rows = s.store.rows("Alerts")
    if [(r["AlertDate"], r["AlertTime"], r["AlertTitle"], r["AlertContent"]) for r in rows] != \
            [(s.today.isoformat(), at, TITLE, TEXT)]:
        raise E2EError(f"the store holds {rows}")
    line = f"{due:%H:%M} {TITLE}"
    s.find(s.find(calendar, "list", day_name(s.today)), "list item", line)
    s.screenshot("alert-set")
    step(f"Set, '{message}' answered: stored, and '{line}' is in today's cell")

    s.wait_for_log(f"balloon: {TITLE} | {TEXT}", (due - dt.datetime.now()).total_seconds() + 25)
    if dt.datetime.now() < due:
        raise E2EError(f"'{TITLE}' was announced before {at}")
    step(f"'{TITLE}' announced at {dt.datetime.now():%X}")

    balloon = s.balloon(TITLE)
    s.screenshot("balloon")
    s.click(balloon)
    s.wait_for_log(f"opened: {TITLE}")
    frame = s.find(s.window(s.month_caption(s.today)), "frame", visible=True)
    shown = text_of(s.find(frame, "text"))
    if shown != f"{at}: {TITLE}\n{TEXT}":
        raise E2EError(f"the alert's frame shows {shown!r}")
    s.screenshot("balloon-opened")
    step("a click on its balloon opened the alert beside its day")

    if s.exit_program() != 0:
        raise E2EError("the program did not end well")
    step("Exit from the tray menu")


if __name__ == "__main__":
    run(test)
