"""Chimewell on an XFCE-style desktop: the panel's notification area is a StatusNotifier host
(the icon is a D-Bus item and the panel draws its menu), and the notification daemon shows
the announcements. The test's own daemon (fake_notifyd.py) stands in for xfce4-notifyd so
that the test can click a notification; the real one gets one step at the end.

1. The panel first: the item, the start-up notification, the bell kept, Activate, two alerts
   due in the same minute shown in turn, a click on the first opening it, Exit from the menu.
2. The program first, the panel 3 s later: the icon moves in, closing hides the window.
3. The real xfce4-notifyd: its "Open" button opens the calendar.
Usage: /usr/bin/python3 xfce_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt
import time

from chimewell_e2e import (E2EError, Program, Session, Steps, is_showing, run, text_of,
                           time_text, wait_for)

# Trace lines with the time they were written, to compare with the daemon's.
TIMED = {"QT_MESSAGE_PATTERN": "%{time yyyy-MM-ddTHH:mm:ss.zzz} %{category}: %{message}"}


def written_at(line: str) -> float:
    return dt.datetime.strptime(line[:23], "%Y-%m-%dT%H:%M:%S.%f").timestamp()


def notification(s: Session, summary: str, after: int = 0, timeout: float = 10) -> dict:
    """The first Notify of that summary among the daemon's calls from number `after` on."""
    return wait_for(lambda: next((n for n in s.notifications()[after:]
                                  if n["summary"] == summary), None),
                    timeout, f"a notification {summary!r}")


def hidden(s: Session, caption: str, program: Program) -> None:
    """Closes the calendar window and checks that it only hid, the program running on."""
    s.close_window(caption, program)
    wait_for(lambda: not any(w is not None and w.name == caption and is_showing(w)
                             for w in program.app()), 10, f"{caption!r} to hide")
    if not program.running():
        raise E2EError("closing the calendar ended the program")


def exit_from_menu(s: Session, program: Program) -> None:
    s.sn_menu("Exit", program)
    s.answer("Exit Chimewell?", "Yes", program)
    status = program.wait_exit()
    if status != 0:
        raise E2EError(f"the program ended with status {status}")


def test(s: Session) -> None:
    step = Steps()
    s.start_notifyd("--markup")
    step("XFCE's panel with its notification area, and the test's notification daemon")

    # --- 1. the panel before the program ----------------------------------------------
    due = s.due_soon(lead=12)
    caption = s.month_caption(due.date())
    first = ("Water the ferns", "Both pots by the window")
    second = ("Call the <b>plumber</b>", "About the tap & the sink")
    for title, text in (first, second):
        s.store.add_alert(title, due.date(), due.time(), text)
    step(f"two alerts stored for {time_text(due.hour, due.minute)}")

    program = s.launch(env=TIMED)
    service, path = s.sn_item(program)
    program.wait_for_log("icon made for a StatusNotifier host")
    step(f"the icon is a StatusNotifier item at the panel's watcher ({service}{path})")

    traced = written_at(program.wait_for_log("balloon: Chimewell is Now Activated"))
    startup = notification(s, "Chimewell is Now Activated")
    delay = startup["time"] - traced
    if not 0 <= delay < 1:
        raise E2EError(f"the start-up notification reached the daemon {delay:.2f} s "
                       "after its trace line")
    if startup["actions"] != ["default", "Open"] or startup["expire_timeout"] != 300000 \
            or startup["app_name"] != "Chimewell" or "image_size" not in startup:
        raise E2EError(f"the start-up notification is not the program's: {startup}")
    if s.sn_property("Status", program) != "Active":
        raise E2EError(f"the item's status is {s.sn_property('Status', program)!r}")
    step(f"the start-up notification reached the daemon {delay * 1000:.0f} ms after its "
         "trace line, with an \"Open\" action; the item stays Active (the bell)")

    if any(w is not None and w.name == caption and is_showing(w) for w in program.app()):
        raise E2EError("the calendar is on the screen at start-up")
    s.sn_activate(program)
    s.window(caption, program=program)
    step("Activate (a left click on the icon) opened the calendar")
    hidden(s, caption, program)
    step("closing the calendar hid it")

    print(f"waiting for {time_text(due.hour, due.minute)} "
          f"({(due - dt.datetime.now()).total_seconds():.0f} s) ...", flush=True)
    shown = notification(s, first[0], timeout=(due - dt.datetime.now()).total_seconds() + 20)
    if not due.timestamp() <= shown["time"] < due.timestamp() + 60:
        raise E2EError(f"'{first[0]}' was announced at {dt.datetime.fromtimestamp(shown['time'])}")
    if shown["replaces_id"] != startup["id"] or shown["body"] != first[1]:
        raise E2EError(f"the due alert's notification did not replace the start-up one: {shown}")
    if s.sn_property("Status", program) != "Active":
        raise E2EError("the item's status changed with the announcement")
    step(f"'{first[0]}' announced in its minute, in place of the start-up notification; "
         "the item stays Active")

    # The other alert of the minute waits its turn: a click now opens the one shown.
    calls = len(s.notifications())
    s.notifyd("Click", shown["id"])
    program.wait_for_log(f"opened: {first[0]}")
    calendar = s.window(caption, program=program)
    frame = s.find(calendar, "frame", visible=True)
    expected = f"{time_text(due.hour, due.minute)}: {first[0]}\n{first[1]}"
    if text_of(s.find(frame, "text")) != expected:
        raise E2EError(f"the alert's frame shows {text_of(s.find(frame, 'text'))!r}")
    s.screenshot("xfce-opened")
    step(f"a click on '{first[0]}' opened it in the calendar, beside its day")

    following = notification(s, second[0], after=calls, timeout=3)
    if following["body"] != "About the tap &amp; the sink":
        raise E2EError(f"the body went to the daemon as markup: {following['body']!r}")
    if len([n for n in s.notifications() if n["summary"] in (first[0], second[0])]) != 2:
        raise E2EError("an alert of the minute was announced twice")
    step(f"'{second[0]}' followed at once, its body escaped for a daemon that reads markup")

    exit_from_menu(s, program)
    if not s.notifications("CloseNotification"):
        raise E2EError("the program's notification outlived it")
    step("the menu's Exit (dbusmenu), 'Exit Chimewell?' Yes: the program ended and took "
         "its notification down")

    # --- 2. the program before the panel ----------------------------------------------
    s.stop_panel()
    started = time.monotonic()
    late = s.launch(env=TIMED)
    s.window(caption, program=late)
    late.wait_for_log("popup: Chimewell is Now Activated")
    step("without a tray the calendar stays on the screen and the start-up pop-up is used")
    time.sleep(max(0.0, 3 - (time.monotonic() - started)))
    s.start_panel()
    s.sn_item(late)
    late.wait_for_log("icon made for a StatusNotifier host")
    step(f"the panel started {time.monotonic() - started:.1f} s after the program: the "
         "icon is a StatusNotifier item")
    hidden(s, caption, late)
    step("closing the calendar now hides it")
    exit_from_menu(s, late)

    # --- 3. the real xfce4-notifyd ------------------------------------------------------
    s.stop_notifyd()
    s.start_notifyd(real=True)
    real = s.launch(env=TIMED)
    real.wait_for_log("notification 1 shown")
    notifyd = s.application("xfce4-notifyd")
    s.screenshot("xfce4-notifyd")
    s.click(s.find(notifyd, "push button", "Open", visible=True))
    real.wait_for_log("opened: ")
    s.window(caption, program=real)
    step("xfce4-notifyd showed the start-up notification; its \"Open\" opened the calendar")
    exit_from_menu(s, real)


if __name__ == "__main__":
    run(test, tray="xfce")
