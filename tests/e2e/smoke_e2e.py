"""The harness on today's program: an alert of today opened from the calendar's day list,
then Exit through the tray menu, all through the accessibility bus.
Usage: /usr/bin/python3 smoke_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt

from chimewell_e2e import E2EError, Session, Steps, run, text_of, time_text


def test(s: Session) -> None:
    step = Steps()
    # Six hours away on the same day, so that it falls due neither now nor tomorrow.
    now = dt.datetime.now()
    at = now + dt.timedelta(hours=6 if now.hour < 12 else -6)
    title, text = "Water the ferns", "Both pots by the window"
    s.store.add_alert(title, s.today, at.time(), text)
    step(f"alert '{title}' stored for {time_text(at.hour, at.minute)} today")

    s.launch()
    s.wait_for_log("balloon: Chimewell is Now Activated")
    step("the program is on the accessibility bus and announced its start")

    s.tray_menu("Show Calendar")
    calendar = s.window(s.month_caption(s.today))
    step(f"the tray menu's Show Calendar opened '{calendar.name}'")

    line = s.find(calendar, "list item", f"{at:%H:%M} {title}")
    s.click(line)
    # The frame lies out of sight until an alert is shown in it.
    frame = s.find(calendar, "frame", visible=True)
    content = text_of(s.find(frame, "text"))
    expected = f"{time_text(at.hour, at.minute)}: {title}\n{text}"
    if content != expected:
        raise E2EError(f"the alert's frame shows {content!r}, not {expected!r}")
    s.screenshot("alert-frame")
    step(f"a click on the line '{line.name}' showed the alert's frame")

    status = s.exit_program()
    if status != 0:
        raise E2EError(f"the program ended with status {status}")
    step("Exit from the tray menu, 'Exit Chimewell?' answered Yes: the program ended")


if __name__ == "__main__":
    run(test)
