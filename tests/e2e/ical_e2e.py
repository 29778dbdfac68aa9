"""The tray menu's Export Alerts... and Import Alerts... as a person uses them: the file
dialog, the question, the report's box, and what reached the file and the store.
Usage: /usr/bin/python3 ical_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt

import pyatspi

from chimewell_e2e import E2EError, Session, Steps, run


def choose_file(s: Session, caption: str, path: str) -> None:
    """Types the path into the file dialog's name box and accepts it."""
    dialog = s.window(caption, "dialog")
    name = s.find(dialog, "text", visible=True,
                  where=lambda a: a.getState().contains(pyatspi.STATE_EDITABLE))
    s.set_text(name, path)
    s.click(name)
    s.key("Return")
    s.wait_closed(dialog)


def test(s: Session) -> None:
    step = Steps()
    tomorrow = dt.date.today() + dt.timedelta(days=1)
    s.store.add_alert("Dentist", tomorrow, "08:05 PM", "bring the card")
    s.launch()
    s.wait_for_log("balloon: Chimewell is Now Activated")
    step("the program is in the tray")

    exported = s.work / "alerts.ics"
    s.tray_menu("Export Alerts...")
    choose_file(s, "Export Alerts", str(exported))
    message = s.answer("Alerts Exported", "OK")
    if message != f"1 alert was exported to {exported}.":
        raise E2EError(f"the export's box says {message!r}")
    if "SUMMARY:Dentist" not in exported.read_text():
        raise E2EError("the exported file lacks the alert")
    step("Export Alerts... wrote the file named in its dialog and said so")

    incoming = s.work / "meeting.ics"
    start = dt.datetime.combine(tomorrow, dt.time(9, 30))
    incoming.write_text(
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//e2e//EN\r\nBEGIN:VEVENT\r\nUID:m\r\n"
        f"DTSTART:{start:%Y%m%dT%H%M%S}\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
        "SUMMARY:Team meeting\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
    s.tray_menu("Import Alerts...")
    choose_file(s, "Import Alerts", str(incoming))
    question = s.answer("Import Alerts", "Yes")
    if question != "Import 1 Alert?":
        raise E2EError(f"the import asked {question!r}")
    s.screenshot("import-report")
    report = s.answer("Alerts Imported", "OK")
    if not report.startswith("Imported 1 alert from 1 event: 1 imported"):
        raise E2EError(f"the import's box says {report!r}")
    rows = s.store.rows("MultiAlerts")
    if [(r["AlertTitle"], r["AlertFrequency"], r["AlertInterval"]) for r in rows] != [
            ("Team meeting", 1, 4)]:
        raise E2EError(f"the store holds {rows!r}")
    step("Import Alerts... asked, stored the weekly meeting and reported it")

    status = s.exit_program()
    if status != 0:
        raise E2EError(f"the program ended with status {status}")
    step("Exit from the tray menu ended the program")


if __name__ == "__main__":
    run(test)
