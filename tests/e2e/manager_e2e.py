"""The alert manager opened from the calendar's toolbar, sorted by a column and a row
deleted, all with real clicks through the accessibility bus; the alert leaves the list,
the store and its day in the calendar.
Usage: /usr/bin/python3 manager_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt

from chimewell_e2e import E2EError, Session, Steps, run, text_of, time_text, wait_for


def test(s: Session) -> None:
    step = Steps()
    # Six hours away on the same day, so that none falls due during the test.
    now = dt.datetime.now()
    at = now + dt.timedelta(hours=6 if now.hour < 12 else -6)
    titles = ["Lunch", "Water", "Dentist"]  # stored in this order: the latest row first
    for title in titles:
        s.store.add_alert(title, s.today, at.time(), f"About {title}")
    step(f"alerts {', '.join(titles)} stored for {time_text(at.hour, at.minute)} today")

    s.launch()
    s.tray_menu("Show Calendar")
    calendar = s.window(s.month_caption(s.today))
    day = s.find(calendar, "list", f"{s.today.month}/{s.today.day}/{s.today.year}")
    s.click(s.find(calendar, "push button", "Mgr."))
    manager = s.window("Alert Manager", "dialog")
    alerts = s.find(manager, "tree", "Alerts")

    def listed() -> list[str]:
        return [c.name for c in s.find_all(alerts, "table cell") if c.name in titles]

    wait_for(lambda: listed() == ["Dentist", "Water", "Lunch"], what="the list by date")
    step(f"Mgr. opened the manager: {listed()}")

    s.click(s.find(alerts, "table column header", "Title"))
    wait_for(lambda: listed() == ["Water", "Lunch", "Dentist"], what="the list by title, desc")
    s.click(s.find(alerts, "table column header", "Title"))
    wait_for(lambda: listed() == ["Dentist", "Lunch", "Water"], what="the list by title, asc")
    step(f"two clicks on Title sorted the list by title, down then up: {listed()}")

    s.click(s.find(alerts, "table cell", "Dentist"))
    content = s.find(manager, "text", "Alert text")
    wait_for(lambda: text_of(content) == "About Dentist", what="the Dentist's text")
    s.click(s.find(manager, "push button", "Delete"))
    question = s.answer("Confirm Delete", "Yes")
    expected = f"Delete the {time_text(at.hour, at.minute)} Dentist Alert?"
    if question != expected:
        raise E2EError(f"the question reads {question!r}, not {expected!r}")
    wait_for(lambda: listed() == ["Lunch", "Water"], what="the list without the Dentist")
    s.screenshot("manager-after-delete")
    step(f"Delete, '{question}' answered Yes: the list shows {listed()}")

    stored = sorted(r["AlertTitle"] for r in s.store.rows("Alerts"))
    if stored != ["Lunch", "Water"]:
        raise E2EError(f"the store still holds {stored}")
    lines = wait_for(lambda: (lambda names: names if len(names) == 2 else None)(
        [i.name for i in s.find_all(day, "list item")]), what="the day's two lines")
    if any(line.endswith(" Dentist") for line in lines):
        raise E2EError(f"the day still lists the Dentist: {lines}")
    step(f"the store and the day's cell lost it: {lines}")

    s.key("Escape")
    s.wait_closed(manager)
    status = s.exit_program()
    if status != 0:
        raise E2EError(f"the program ended with status {status}")
    step("the manager closed, and the program ended through Exit")


if __name__ == "__main__":
    run(test)
