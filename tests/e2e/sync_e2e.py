"""Two machines in step through a CalDAV server: Radicale on 127.0.0.1 (a free port,
storage in the session's folder), vdirsyncer pairing it with two calendar folders, and two
Chimewell stores. Store A belongs to a running Chimewell that syncs by itself; store B is
synced with `chimewell sync`. An alert added in B, an event made on the server by another
CalDAV client, a change on the server, a delete in a store and a conflict travel both ways,
and the server's event is announced by the running program at its minute (about a minute
in all). B's sync runs vdirsyncer itself (--vdirsyncer); its folder emptied changes nothing
on either side until --refill. Skipped, with one line, where radicale, vdirsyncer or
python3-caldav is missing.
Usage: /usr/bin/python3 sync_e2e.py PATH/TO/chimewell ARTIFACTS_DIR"""

import datetime as dt
import importlib.util
import json
import os
import shutil
import socket
import subprocess
import sys
import time
from pathlib import Path

SKIPPED = 77  # what ctest takes for a skipped test
missing = [name for name in ("radicale", "vdirsyncer") if shutil.which(name) is None]
if importlib.util.find_spec("caldav") is None:
    missing.append("python3-caldav")
if missing:
    print(f"SKIPPED: {', '.join(missing)} not installed (scripts/setup.sh installs them)")
    sys.exit(SKIPPED)

import caldav  # noqa: E402 - only where it is installed

from chimewell_e2e import E2EError, Session, Steps, run, wait_for  # noqa: E402

USER, PASSWORD = "alice", "not-checked"  # Radicale here takes any password


def free_port() -> int:
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def event(uid: str, start: dt.datetime, summary: str, modified: dt.datetime) -> str:
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//another client//EN\r\n"
            f"BEGIN:VEVENT\r\nUID:{uid}\r\nDTSTAMP:{modified:%Y%m%dT%H%M%SZ}\r\n"
            f"LAST-MODIFIED:{modified:%Y%m%dT%H%M%SZ}\r\n"
            f"DTSTART:{start:%Y%m%dT%H%M%S}\r\nSUMMARY:{summary}\r\n"
            "END:VEVENT\r\nEND:VCALENDAR\r\n")


class World:
    """The server, vdirsyncer's two pairs and the command line of store B."""

    def __init__(self, s: Session):
        self.s = s
        self.port = free_port()
        self.server = subprocess.Popen(
            ["radicale", "--server-hosts", f"127.0.0.1:{self.port}",
             "--storage-filesystem-folder", str(s.work / "radicale"), "--auth-type", "none"],
            stdout=open(s.work / "radicale.log", "wb"), stderr=subprocess.STDOUT)
        url = f"http://127.0.0.1:{self.port}/"
        self.client = caldav.DAVClient(url, username=USER, password=PASSWORD)
        self.calendar = wait_for(self._make_calendar, 20, "Radicale to take a calendar")
        self.vdir = {"a": s.work / "vdir-a", "b": s.work / "vdir-b"}
        config = f'[general]\nstatus_path = "{s.work}/vdirsyncer-status/"\n\n'
        for name, folder in self.vdir.items():
            folder.mkdir()
            config += (f'[pair {name}]\na = "{name}_local"\nb = "server"\ncollections = null\n\n'
                       f'[storage {name}_local]\ntype = "filesystem"\npath = "{folder}/"\n'
                       'fileext = ".ics"\n\n')
        config += (f'[storage server]\ntype = "caldav"\nurl = "{url}{USER}/chimewell/"\n'
                   f'username = "{USER}"\npassword = "{PASSWORD}"\n')
        self.config = s.work / "vdirsyncer.conf"
        self.config.write_text(config)
        self.store_b = s.work / "data-b"
        self.vdirsyncer("discover")

    def _make_calendar(self):
        if self.server.poll() is not None:
            raise E2EError(f"radicale ended: {(self.s.work / 'radicale.log').read_text()}")
        try:
            return self.client.principal().make_calendar(name="Chimewell", cal_id="chimewell")
        except (caldav.lib.error.DAVError, ConnectionError, OSError):
            return None

    def vdirsyncer(self, *command: str) -> None:
        """vdirsyncer's sync of machine B's folder, then of machine A's (or the command
        given): what B sends reaches A in one call, as a timer on each machine would do."""
        for args in [command] if command else [("sync", "b"), ("sync", "a")]:
            done = subprocess.run(["vdirsyncer", "--config", str(self.config), *args],
                                  capture_output=True, text=True, timeout=60, input="")
            if done.returncode != 0:
                raise E2EError(f"vdirsyncer {' '.join(args)} failed: {done.stdout}{done.stderr}")

    def run_b(self, *args: str) -> subprocess.CompletedProcess:
        """A command on store B; vdirsyncer, where it runs it, reads this world's config."""
        return subprocess.run([str(self.s.program), *args, "--data-dir", str(self.store_b)],
                              capture_output=True, text=True, timeout=90,
                              env=dict(os.environ, VDIRSYNCER_CONFIG=str(self.config)))

    def chimewell_b(self, *args: str) -> str:
        done = self.run_b(*args)
        if done.returncode != 0:
            raise E2EError(f"chimewell {' '.join(args)} failed: {done.stderr}")
        return done.stdout + done.stderr

    def sync_b(self) -> str:
        """B's sync runs vdirsyncer itself, before the merge and after it."""
        return self.chimewell_b("sync", str(self.vdir["b"]), "--vdirsyncer", "b")

    def rows(self, store: Path) -> list[dict]:
        """The one-time alerts of a store as `chimewell list --json` gives them."""
        out = subprocess.run([str(self.s.program), "list", "--json", "--data-dir", str(store)],
                             capture_output=True, text=True, timeout=30).stdout
        return json.loads(out)["rows"]

    def titles(self, store: Path) -> list[str]:
        return sorted(row["cells"][2] for row in self.rows(store))

    def server_titles(self) -> list[str]:
        return sorted(str(e.vobject_instance.vevent.summary.value)
                      for e in self.calendar.events())

    def server_event(self, summary: str):
        return next(e for e in self.calendar.events()
                    if str(e.vobject_instance.vevent.summary.value) == summary)

    def stop(self) -> None:
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()


def test(s: Session) -> None:
    step = Steps()
    world = World(s)
    try:
        steps(s, world, step)
    finally:
        world.stop()


def steps(s: Session, world: World, step: Steps) -> None:
    store_a = s.store.folder
    tomorrow = dt.date.today() + dt.timedelta(days=1)
    subprocess.run([str(s.program), "sync", "--enable", str(world.vdir["a"]), "--data-dir",
                    str(store_a)], check=True, capture_output=True, timeout=30)
    s.launch()
    s.wait_for_log("balloon: Chimewell is Now Activated")
    step("machine A runs Chimewell, syncing with its folder by itself")

    world.chimewell_b("add", "--title", "Dentist", "--date", f"{tomorrow:%m/%d/%Y}",
                      "--time", "08:05 PM")
    world.sync_b()
    world.vdirsyncer()
    if world.server_titles() != ["Dentist"]:
        raise E2EError(f"the server holds {world.server_titles()}")
    wait_for(lambda: world.titles(store_a) == ["Dentist"], 15, "the alert of B in store A")
    step("an alert added in store B reached the server and, within seconds, store A")

    due = s.due_soon(lead=20)
    now = dt.datetime.now(dt.timezone.utc)
    world.calendar.save_event(event("server-call", due, "Server call", now))
    world.vdirsyncer()
    world.sync_b()
    wait_for(lambda: "Server call" in world.titles(store_a), 15, "the server's event in A")
    if "Server call" not in world.titles(world.store_b):
        raise E2EError(f"store B holds {world.titles(world.store_b)}")
    step("an event made on the server by another CalDAV client reached both stores")

    dentist = world.server_event("Dentist")
    dentist.data = event(str(dentist.vobject_instance.vevent.uid.value),
                         dt.datetime.combine(tomorrow, dt.time(21, 15)), "Dentist moved",
                         dt.datetime.now(dt.timezone.utc))
    dentist.save()
    world.vdirsyncer()
    report = world.sync_b()
    if 'changed in the store: "Dentist moved"' not in report:
        raise E2EError(f"sync of B said {report!r}")
    wait_for(lambda: "Dentist moved" in world.titles(store_a), 15, "the change in A")
    step("a change on the server reached both stores")

    recno = next(row["recNo"] for row in world.rows(world.store_b)
                 if row["cells"][2] == "Dentist moved")
    world.chimewell_b("delete", str(recno), "--yes")
    world.sync_b()
    world.vdirsyncer()
    if "Dentist moved" in world.server_titles():
        raise E2EError(f"the server still holds {world.server_titles()}")
    wait_for(lambda: "Dentist moved" not in world.titles(store_a), 15, "the delete in A")
    step("a delete in store B reached the server and store A")

    world.chimewell_b("add", "--title", "Gym", "--date", f"{tomorrow:%m/%d/%Y}",
                      "--time", "07:00 AM")
    world.sync_b()
    world.vdirsyncer()
    subprocess.run(["sqlite3", str(world.store_b / "Nudgery.mdb"),
                    "UPDATE Alerts SET AlertTime = '07:30 AM' WHERE AlertTitle = 'Gym'"],
                   check=True, timeout=30)
    time.sleep(1.1)  # the server's change is the later one
    gym = world.server_event("Gym")
    gym.data = event(str(gym.vobject_instance.vevent.uid.value),
                     dt.datetime.combine(tomorrow, dt.time(8, 0)), "Gym at eight",
                     dt.datetime.now(dt.timezone.utc) + dt.timedelta(seconds=1))
    gym.save()
    world.vdirsyncer()
    report = world.sync_b()
    if 'conflict: "Gym at eight"' not in report or "the file's later change was kept" not in report:
        raise E2EError(f"sync of B said {report!r}")
    kept = list((world.vdir["b"] / ".chimewell-conflicts").glob("*.ics"))
    if len(kept) != 1 or "SUMMARY:Gym" not in kept[0].read_text():
        raise E2EError(f"the conflicts folder holds {kept}")
    if "Gym at eight" not in world.titles(world.store_b):
        raise E2EError(f"store B holds {world.titles(world.store_b)}")
    world.vdirsyncer()
    wait_for(lambda: "Gym at eight" in world.titles(store_a), 15, "the conflict's winner in A")
    step("a conflict kept the later change and saved the other in the folder's conflicts")

    server = world.server_titles()
    for file in world.vdir["b"].glob("*.ics"):
        file.unlink()
    emptied = world.run_b("sync", str(world.vdir["b"]), "--vdirsyncer", "b")
    if emptied.returncode != 1 or "is empty, though it held the files of" not in emptied.stderr:
        raise E2EError(f"sync of the emptied folder said {emptied.returncode}: {emptied.stderr}")
    if world.server_titles() != server or sorted(world.titles(world.store_b)) != server:
        raise E2EError(f"the server holds {world.server_titles()}, "
                       f"store B {world.titles(world.store_b)}, before {server}")
    world.chimewell_b("sync", "--refill", str(world.vdir["b"]), "--vdirsyncer", "b")
    if world.server_titles() != server or len(list(world.vdir["b"].glob("*.ics"))) != len(server):
        raise E2EError(f"after the refill the server holds {world.server_titles()}")
    step("an emptied folder changed nothing anywhere until --refill wrote every alert back")

    s.wait_for_log("balloon: Server call",
                   (due - dt.datetime.now()).total_seconds() + 25)
    s.screenshot("server-event-announced")
    step("the running program announced the server's event at its minute")


if __name__ == "__main__":
    run(test)
