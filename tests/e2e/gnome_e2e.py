"""Chimewell on a GNOME-style desktop: a notification daemon but no tray. The calendar stays
on the screen and the announcements come as the program's own pop-up, one after another,
within the screen, their texts as typed; a click on the pop-up opens the alert it shows.
Usage: /usr/bin/python3 gnome_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt

from chimewell_e2e import E2EError, Session, Steps, extents, run, text_of, time_text

TITLE = "<code> review of the allotment accounts & rules"  # 47 characters
TEXT = ("Bring the receipts for the seeds, the new hose and the shed repairs, and the "
        "minutes of the last meeting.\nAsk about "
        "https://example.org/allotments/rules/2026/watering-schedule-v2")


def test(s: Session) -> None:
    step = Steps()
    width, height = (int(n) for n in s.screen.split("x")[:2])
    s.start_notifyd()
    due = s.due_soon(lead=10)
    caption = s.month_caption(due.date())
    s.store.add_alert(TITLE, due.date(), due.time(), TEXT)
    s.store.add_alert("Dentist", due.date(), due.time(), "Bring the card")
    step(f"no tray, a notification daemon; two alerts stored for {time_text(due.hour, due.minute)}")

    program = s.launch()
    calendar = s.window(caption)
    program.wait_for_log("popup: Chimewell is Now Activated")
    popup = s.window("Chimewell Alert")
    step("the calendar stays on the screen and the start-up announcement is the pop-up")

    def check_place(what: str) -> None:
        x, y, w, h = extents(popup)
        if x < 0 or y < 0 or x + w > width or y + h > height:
            raise E2EError(f"{what} reaches off the screen: {w}x{h} at {x},{y}")
        if (x + w, y + h) != (width, height):
            raise E2EError(f"{what} is not in the screen's bottom right corner: "
                           f"{w}x{h} at {x},{y}")
    check_place("the start-up pop-up")

    print(f"waiting for {time_text(due.hour, due.minute)} "
          f"({(due - dt.datetime.now()).total_seconds():.0f} s) ...", flush=True)
    mark = program.log_size()
    program.wait_for_log(f"popup: {TITLE}", (due - dt.datetime.now()).total_seconds() + 20,
                         after=mark)
    popup = s.window("Chimewell Alert")
    title = s.find(popup, "label", TITLE)  # a title shown as markup would read " review..."
    if text_of(s.find(popup, "text")) != TEXT:
        raise E2EError(f"the pop-up's text reads {text_of(s.find(popup, 'text'))!r}")
    check_place("the alert's pop-up")
    # The root's children, top first: the pop-up above the calendar shown after it.
    stack = [line for line in s.x("xwininfo", "-root", "-children").splitlines()
             if f'"{caption}"' in line or '"Chimewell Alert"' in line]
    if not stack or '"Chimewell Alert"' not in stack[0]:
        raise E2EError(f"the pop-up lies under the calendar: {stack}")
    s.screenshot("gnome-popup")
    step(f"the alert's pop-up shows its title and text as typed, whole, in the corner "
         f"({extents(popup)[2]}x{extents(popup)[3]})")

    # The other alert of the minute waits its turn; a click opens the one shown.
    mark = program.log_size()
    s.click(title)
    program.wait_for_log(f"opened: {TITLE}", after=mark)
    frame = s.find(calendar, "frame", visible=True)
    expected = f"{time_text(due.hour, due.minute)}: {TITLE}\n{TEXT}"
    if text_of(s.find(frame, "text")) != expected:
        raise E2EError(f"the alert's frame shows {text_of(s.find(frame, 'text'))!r}")
    s.wait_closed(popup)
    step("a click on the pop-up opened its alert beside its day, and the pop-up closed")

    program.wait_for_log("popup: Dentist", 3, after=mark)
    popup = s.window("Chimewell Alert")
    check_place("the next pop-up")
    s.click(s.find(popup, "label", "Dentist"))
    program.wait_for_log("opened: Dentist", after=mark)
    step("the minute's other alert came next at once; its click opened it")

    if s.notifications():
        raise E2EError(f"without a tray the daemon was sent {s.notifications()}")
    s.close_window(caption)
    s.answer("Exit Chimewell?", "Yes")
    status = program.wait_exit()
    if status != 0:
        raise E2EError(f"the program ended with status {status}")
    step("nothing went to the daemon; closing the calendar asked 'Exit Chimewell?', Yes ended it")


if __name__ == "__main__":
    run(test, tray=None)
