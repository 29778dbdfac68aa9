"""The tray follows the desktop: Chimewell started with no tray, then trayer (an XEmbed tray)
comes and takes the icon at once, and the alerts of a minute are announced in its balloon;
then trayer gives way to XFCE's panel (an XEmbed tray and a StatusNotifier host in one)
with a notification daemon, and the rest of that minute's alerts go to the daemon, none
as the toolkit's balloon. Three alerts share the minute, 10 s apart: the swap falls
between them. Then the other way: started on the panel (a StatusNotifier item), the panel
stopped and trayer started: the icon is in trayer's panel within 2 s, and its menu works.
It waits for one real minute (about 30 to 90 s).
Usage: /usr/bin/python3 tray_follows_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt
import time

from chimewell_e2e import E2EError, Session, Steps, run, time_text, wait_for

ALERTS = [("Water the ferns", "Both pots by the window"),
          ("Call the plumber", "About the tap"),
          ("Feed the cat", "Half a tin")]


def test(s: Session) -> None:
    step = Steps()
    s.start_notifyd()
    due = s.due_soon(lead=20)
    for title, text in ALERTS:
        s.store.add_alert(title, due.date(), due.time(), text)
    step(f"no tray, a notification daemon; three alerts at {time_text(due.hour, due.minute)}")

    program = s.launch()
    s.window(s.month_caption(due.date()), program=program)
    program.wait_for_log("popup: Chimewell is Now Activated")
    step("without a tray the calendar stays and the start-up pop-up is used")

    s.start_trayer()
    came = time.monotonic()
    s.tray_icon(timeout=5)
    took = time.monotonic() - came
    if took > 2:
        raise E2EError(f"the icon came {took:.1f} s after trayer's panel")
    program.wait_for_log("icon made for an XEmbed tray")
    step(f"trayer started: the icon was in its panel {took:.1f} s after it")

    first, text = ALERTS[0]
    program.wait_for_log(f"balloon: {first} | {text}",
                         timeout=(due - dt.datetime.now()).total_seconds() + 20)
    s.balloon(first)
    s.screenshot("trayer-balloon")
    if s.notifications():
        raise E2EError(f"the daemon was sent {s.notifications()} beside trayer's balloon")
    step(f"'{first}' announced in the toolkit's balloon at trayer's icon")

    swap = program.log_size()
    s.stop_trayer()
    s.start_panel()
    program.wait_for_log("a tray is there", after=swap)
    step("trayer gave way to XFCE's panel, which took the icon in")

    last, text = ALERTS[-1]
    shown = wait_for(lambda: next((n for n in s.notifications() if n["summary"] == last), None),
                     30, f"a notification '{last}' at the daemon")
    if shown["body"] != text:
        raise E2EError(f"'{last}' reached the daemon as {shown}")
    middle = ALERTS[1][0]
    if f"popup: {middle}" not in program.log() and f"balloon: {middle}" not in program.log():
        raise E2EError(f"'{middle}' was never announced")
    s.screenshot("panel-notification")
    step(f"'{last}' went to the desktop's notification daemon, not to a balloon")

    # --- the other way: an icon made for the panel's StatusNotifier host, then trayer ---
    program.kill()
    program = s.launch()
    program.wait_for_log("icon made for a StatusNotifier host")
    s.sn_item(program)
    step("started again on XFCE's panel: the icon is a StatusNotifier item")
    s.stop_panel()
    s.start_trayer()
    came = time.monotonic()
    s.tray_icon(timeout=5)
    took = time.monotonic() - came
    if took > 2:
        raise E2EError(f"the icon came {took:.1f} s after trayer's panel")
    program.wait_for_log("icon docked in an XEmbed tray by the program's own hand")
    time.sleep(0.5)  # let it paint before the picture
    s.screenshot("trayer-after-panel")
    step(f"the panel gave way to trayer: the icon was in its panel {took:.1f} s after it")
    s.tray_menu("Exit")
    s.answer("Exit Chimewell?", "Yes", program)
    if program.wait_exit() != 0:
        raise E2EError("the program did not end well")
    step("the docked icon's menu: Exit ended the program")


if __name__ == "__main__":
    run(test, tray=None)
