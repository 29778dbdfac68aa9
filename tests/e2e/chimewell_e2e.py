"""Drives the running Chimewell program through the accessibility bus.

A test builds a Session: a private X server (Xvfb) with a tray (trayer, or XFCE's panel
with only its notification area), a private D-Bus session with its accessibility bus, and
a data folder whose store it can fill. It then launches the program and finds, presses,
clicks and reads its windows by their roles and accessible names, as a screen reader
would. Everything started here ends with the session.

    from chimewell_e2e import Session, run

    def test(s: Session) -> None:
        s.store.add_alert("Water the ferns", s.today, "08:05 PM", "Both pots")
        s.launch()
        s.tray_menu("Show Calendar")
        cal = s.window(s.month_caption())
        ...

    run(test)  # argv: PATH/TO/chimewell ARTIFACTS_DIR

Run it with /usr/bin/python3: it needs Debian's python3-pyatspi.
"""

from __future__ import annotations

import ctypes
import datetime as dt
import os
import re
import select
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
import traceback
from pathlib import Path
from typing import Any, Callable, Iterable, Optional, TypeVar

T = TypeVar("T")

DEFAULT_TIMEOUT = 10.0
_POLL = 0.05  # seconds between two looks at the screen or the log
_HERE = Path(__file__).resolve().parent
XFCE4_NOTIFYD = "/usr/lib/x86_64-linux-gnu/xfce4/notifyd/xfce4-notifyd"

# XFCE's panel with one plugin, its notification area (a StatusNotifier host and an XEmbed
# tray in one), along the bottom of the screen.
_XFCE_PANEL_CHANNEL = """<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="p=8;x=0;y=0"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="28"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="systray"/>
  </property>
</channel>
"""

# pyatspi joins the accessibility bus when it is first imported: only after the session's
# environment is in place. One session per process.
pyatspi: Any = None
_glib: Any = None
_screen: Optional[tuple[int, int]] = None


class E2EError(AssertionError):
    """A step of an end-to-end test that did not happen. wait_for gives up at once on it."""


class CommandFailed(RuntimeError):
    """A helper tool (xdotool, xwininfo, import) that failed; wait_for tries again."""


def wait_for(fn: Callable[[], Optional[T]], timeout: float = DEFAULT_TIMEOUT,
             what: str = "") -> T:
    """Calls fn until it returns something true and returns that.

    An exception from fn counts as "not yet" (accessibles come and go while windows open
    and close); the last one is named when the time is up.
    """
    deadline = time.monotonic() + timeout
    last_error: Optional[BaseException] = None
    while True:
        _take_events()
        try:
            result = fn()
            if result:
                return result
        except E2EError:
            raise
        except Exception as error:  # noqa: BLE001 - any failure of a look means "not yet"
            last_error = error
        if time.monotonic() >= deadline:
            cause = f" (last error: {last_error!r})" if last_error else ""
            raise E2EError(f"timed out after {timeout:g} s waiting for "
                           f"{what or getattr(fn, '__name__', 'a condition')}{cause}")
        time.sleep(_POLL)


def _take_events() -> None:
    # The bus's events (windows and menus shown, the tree's changes) arrive through the
    # main loop of this process: take those that are waiting.
    if pyatspi is not None:
        context = _glib.MainContext.default()
        while context.iteration(False):
            pass


def time_text(hour: int, minute: int) -> str:
    """A time of day as the store holds it: 20, 5 -> "08:05 PM"."""
    return f"{(hour + 11) % 12 + 1:02d}:{minute:02d} {'AM' if hour < 12 else 'PM'}"


def _date_text(day: dt.date | str) -> str:
    return day if isinstance(day, str) else day.isoformat()


def _time_of(value: dt.time | dt.datetime | str) -> str:
    return value if isinstance(value, str) else time_text(value.hour, value.minute)


# --- the store -----------------------------------------------------------------------------

UNITS = {"minute": 1, "hour": 2, "day": 3, "week": 4, "month": 5, "year": 6}


class Store:
    """The data folder's Nudgery.mdb as the program keeps it (dates YYYY-MM-DD, times
    "08:05 PM"). The program makes the file with its tables and holidays: create() asks
    it to, without a display."""

    def __init__(self, folder: Path):
        self.folder = folder
        self.path = folder / "Nudgery.mdb"

    def create(self, program: Path) -> None:
        # Only the program's own start makes a store (the commands only read one): a start
        # off screen, ended once the file is in place (it is built aside and renamed).
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        maker = subprocess.Popen([str(program), "--data-dir", str(self.folder)], env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        try:
            wait_for(lambda: self.path.exists() or maker.poll() is not None, 30,
                     "the program to create its store")
        finally:
            maker.kill()
            _, errors = maker.communicate()
        if not self.path.exists():
            raise E2EError(f"the program did not create the store {self.path}: {errors.strip()}")

    def _execute(self, sql: str, values: Iterable[Any] = ()) -> sqlite3.Cursor:
        with sqlite3.connect(self.path, timeout=10) as db:
            return db.execute(sql, tuple(values))

    def add_alert(self, title: str, day: dt.date | str, at: dt.time | str,
                  text: str = "") -> int:
        """Stores a one-time alert; at is a time or "08:05 PM". Returns its RecNo."""
        return self._execute(
            "INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, AlertContent) "
            "VALUES(?, ?, ?, ?)", (_date_text(day), _time_of(at), title, text)).lastrowid

    def add_recurring(self, title: str, start: dt.datetime, end: dt.datetime,
                      every: int = 1, unit: str = "day", text: str = "") -> int:
        """Stores a recurring alert from start to end, every `every` units (minute, hour,
        day, week, month, year). Returns its RecNo."""
        return self._execute(
            "INSERT INTO MultiAlerts(AlertDate, AlertTime, AlertEndDate, AlertEndTime, "
            "AlertFrequency, AlertInterval, AlertTitle, AlertContent) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
            (start.date().isoformat(), _time_of(start), end.date().isoformat(),
             end.strftime("%I:%M:%S ") + ("AM" if end.hour < 12 else "PM"),
             every, UNITS[unit], title, text)).lastrowid

    def rows(self, table: str = "Alerts") -> list[dict[str, Any]]:
        """Every row of Alerts or MultiAlerts, as dictionaries by column name."""
        if table not in ("Alerts", "MultiAlerts", "Holidays"):
            raise ValueError(table)
        with sqlite3.connect(self.path, timeout=10) as db:
            db.row_factory = sqlite3.Row
            return [dict(r) for r in db.execute(f'SELECT * FROM "{table}"')]


# --- child processes -----------------------------------------------------------------------

def _end_with_parent() -> None:
    # A child of a test that is killed outright must not outlive it.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def _stop(proc: Optional[subprocess.Popen], grace: float = 3.0) -> None:
    if proc is None or proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(grace)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


class Program:
    """One started copy of the program."""

    def __init__(self, session: "Session", proc: subprocess.Popen, log: Path):
        self.session = session
        self.proc = proc
        self.log_path = log
        self._app = None

    @property
    def pid(self) -> int:
        return self.proc.pid

    def running(self) -> bool:
        return self.proc.poll() is None

    def log(self) -> str:
        return self.log_path.read_text(errors="replace")

    def wait_for_log(self, text: str, timeout: float = DEFAULT_TIMEOUT,
                     after: int = 0) -> str:
        """Waits until a line containing text is in the log (past character `after`,
        see log_size) and returns that line."""
        def line() -> Optional[str]:
            return next((l for l in self.log()[after:].splitlines() if text in l), None)
        return wait_for(line, timeout, f"the log line {text!r}")

    def log_size(self) -> int:
        """Where the log ends now: pass it as wait_for_log(after=...) to wait for a line
        written from here on."""
        return len(self.log())

    def app(self, timeout: float = DEFAULT_TIMEOUT) -> Any:
        """The program's application on the accessibility bus (found by process id)."""
        if self._app is None:
            def find() -> Any:
                if not self.running():
                    raise E2EError(f"the program ended (status {self.proc.returncode}); "
                                   f"log:\n{self.log()[-2000:]}")
                desktop = pyatspi.Registry.getDesktop(0)
                return next((a for a in desktop if a is not None
                             and a.get_process_id() == self.pid), None)
            self._app = wait_for(find, timeout, "the program on the accessibility bus")
        return self._app

    def wait_exit(self, timeout: float = DEFAULT_TIMEOUT) -> int:
        """Waits for the program to end and returns its exit status."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise E2EError(f"the program did not end within {timeout:g} s") from None

    def kill(self) -> None:
        _stop(self.proc)


# --- the session ---------------------------------------------------------------------------

class Session:
    """A private desktop for one test: Xvfb, a tray, a D-Bus session with its
    accessibility bus, a data folder, and the programs started on it.

    tray: "trayer" (or True), an XEmbed tray; "xfce", XFCE's panel with only its
    notification area; None (or False), no tray at all."""

    def __init__(self, program: str | Path, artifacts: str | Path,
                 tray: bool | str | None = True, screen: str = "1024x768x24"):
        self.program = Path(program).resolve()
        self.artifacts = Path(artifacts).resolve()
        self.tray = "trayer" if tray is True else (tray or None)
        self.screen = screen
        self.work = Path(tempfile.mkdtemp(prefix="chimewell-e2e."))
        self.store = Store(self.work / "data")
        self.today = dt.date.today()
        self.display = ""
        self.programs: list[Program] = []
        self._xvfb: Optional[subprocess.Popen] = None
        self._trayer: Optional[subprocess.Popen] = None
        self._panel: Optional[subprocess.Popen] = None
        self._notifyd: Optional[subprocess.Popen] = None
        self._dbus: Any = None
        self._bus: Optional[subprocess.Popen] = None
        self._env: dict[str, str] = {}
        self._a11y_address = ""
        self._menus: list[tuple[float, Any]] = []
        self.started_in = 0.0

    # --- start and stop ---

    def __enter__(self) -> "Session":
        self.start()
        return self

    def __exit__(self, *exc: Any) -> None:
        self.stop()

    def start(self) -> None:
        """Starts the display, the tray and the buses, and makes the store."""
        begin = time.monotonic()
        self.artifacts.mkdir(parents=True, exist_ok=True)
        for old in [p for e in ("png", "log", "mdb") for p in self.artifacts.glob("*." + e)]:
            old.unlink()
        for tool in ("Xvfb", "xdotool", "xwininfo", "import", "dbus-run-session",
                     "dbus-send") + ((self.tray if self.tray == "trayer" else "xfce4-panel",)
                                     if self.tray else ()):
            if shutil.which(tool) is None:
                raise E2EError(f"{tool} is not installed (scripts/setup.sh installs it)")
        runtime = self.work / "runtime"
        runtime.mkdir(mode=0o700)
        self._env = {k: v for k, v in os.environ.items()
                     if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                                  "AT_SPI_BUS_ADDRESS", "SESSION_MANAGER")}
        # Month names and AM/PM as the program writes them; the desktop's settings of its
        # own (XFCE's read them through a service the bus starts, with the bus's setting).
        self._env.update(LC_ALL="C", LANG="C", XDG_RUNTIME_DIR=str(runtime))
        for name in ("config", "data", "cache"):
            (self.work / name).mkdir()
            self._env[f"XDG_{name.upper()}_HOME"] = str(self.work / name)
        channels = self.work / "config" / "xfce4" / "xfconf" / "xfce-perchannel-xml"
        channels.mkdir(parents=True)
        (channels / "xfce4-panel.xml").write_text(_XFCE_PANEL_CHANNEL)
        self._start_xvfb()
        if self.tray == "trayer":
            self.start_trayer()
        self._start_buses()
        if self.tray == "xfce":
            self.start_panel()
        self.store.create(self.program)
        os.environ.update(self._env, AT_SPI_BUS_ADDRESS=self._a11y_address)
        global pyatspi, _glib
        try:
            import pyatspi as atspi_module  # noqa: E402 - joins the bus just set up
            from gi.repository import GLib  # noqa: E402
        except ImportError as error:
            raise E2EError(f"{error}: run with /usr/bin/python3 and python3-pyatspi "
                           "installed (scripts/setup.sh installs it)") from None

        pyatspi, _glib = atspi_module, GLib
        # Pop-up menus are in no application's tree: they are known by their showing.
        pyatspi.Registry.registerEventListener(self._on_showing, "object:state-changed:showing")
        self.started_in = time.monotonic() - begin

    def _start_xvfb(self) -> None:
        # Xvfb picks a free display itself and names it on the pipe when it is ready.
        read_end, write_end = os.pipe()
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=open(self.work / "xvfb.log", "wb"), preexec_fn=_end_with_parent)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([read_end], [], [], 0.2)
            if ready:
                chunk = os.read(read_end, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            raise E2EError("Xvfb did not start: " + (self.work / "xvfb.log").read_text())
        self.display = ":" + number.decode().strip()
        self._env["DISPLAY"] = self.display

    def start_trayer(self) -> None:
        """Starts trayer (an XEmbed tray alone) and waits for its panel."""
        self._trayer = subprocess.Popen(
            ["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
             "--width", "120", "--height", "24", "--transparent", "false",
             "--tint", "0x444444"],
            env=self._env, stdout=subprocess.DEVNULL,
            stderr=open(self.work / "trayer.log", "wb"), preexec_fn=_end_with_parent)
        self._trayer_panel = wait_for(
            lambda: self._x("xdotool", "search", "--classname", "^panel$").split()[:1],
            15, "trayer's panel")[0]

    def stop_trayer(self) -> None:
        """Ends trayer, as a crash or a logout would."""
        _stop(self._trayer)
        self._trayer = None

    def _start_buses(self) -> None:
        # dbus-run-session ends its bus (and the accessibility bus that hangs on it) when
        # its child ends: the child lives until this process closes its input, or dies.
        self._bus = subprocess.Popen(
            ["dbus-run-session", "--", "sh", "-c",
             'echo "$DBUS_SESSION_BUS_ADDRESS"; exec cat >/dev/null'],
            env=self._env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
            stderr=open(self.work / "dbus.log", "wb"))
        address = self._bus.stdout.readline().decode().strip()
        if not address:
            raise E2EError("dbus-run-session gave no bus address: "
                           + (self.work / "dbus.log").read_text())
        self._env["DBUS_SESSION_BUS_ADDRESS"] = address
        # Ask for the accessibility bus first, so that nothing joins another display's.
        reply = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
             "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
            env=self._env, capture_output=True, text=True, timeout=20)
        found = re.search(r'string "([^"]+)"', reply.stdout)
        if reply.returncode != 0 or not found:
            raise E2EError(f"no accessibility bus: {reply.stderr.strip()}")
        # Only this process takes the address as it is: Qt, given AT_SPI_BUS_ADDRESS,
        # joins that bus but never turns its bridge on.
        self._a11y_address = found.group(1)

    def stop(self) -> None:
        """Ends every program still running, the tray, the buses and the display; keeps
        the logs in the artifacts folder."""
        for program in self.programs:
            program.kill()
        _stop(self._trayer)
        _stop(self._panel)
        _stop(self._notifyd)
        if self._dbus is not None:
            self._dbus.close()
        if self._bus is not None:
            if self._bus.stdin:
                self._bus.stdin.close()
            try:
                self._bus.wait(5)
            except subprocess.TimeoutExpired:
                _stop(self._bus)
        _stop(self._xvfb)
        self.artifacts.mkdir(parents=True, exist_ok=True)
        for log in self.work.glob("*.log"):
            shutil.copy(log, self.artifacts / log.name)
        shutil.rmtree(self.work, ignore_errors=True)

    # --- the program ---

    def launch(self, *args: str, env: Optional[dict[str, str]] = None,
               wait: bool = True) -> Program:
        """Starts the program on this session's display and data folder with the
        announcement trace on. With wait, returns once it is on the accessibility bus."""
        name = "app.log" if not self.programs else f"app{len(self.programs) + 1}.log"
        log = self.work / name
        proc = subprocess.Popen(
            [str(self.program), "--data-dir", str(self.store.folder), *args],
            env={**self._env, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                 "QT_LOGGING_RULES": "chimewell.*.info=true", **(env or {})},
            stdin=subprocess.DEVNULL, stdout=open(log, "wb"), stderr=subprocess.STDOUT,
            preexec_fn=_end_with_parent)
        program = Program(self, proc, log)
        self.programs.append(program)
        if wait:
            program.app()
        return program

    @property
    def main(self) -> Program:
        """The first program launched."""
        if not self.programs:
            raise E2EError("no program launched yet")
        return self.programs[0]

    def wait_for_log(self, text: str, timeout: float = DEFAULT_TIMEOUT, after: int = 0) -> str:
        """wait_for_log of the first program."""
        return self.main.wait_for_log(text, timeout, after)

    def due_soon(self, lead: float = 15) -> dt.datetime:
        """The start of a coming minute at least `lead` seconds away, on today's date (near
        midnight it waits for the new day), for an alert that must fall due during the
        test. Seconds and microseconds are 0."""
        def pick() -> Optional[dt.datetime]:
            now = dt.datetime.now()
            earliest = now + dt.timedelta(seconds=lead)
            due = earliest.replace(second=0, microsecond=0)
            if due < earliest:
                due += dt.timedelta(minutes=1)
            return due if due.date() == now.date() else None
        due = wait_for(pick, 90, "a minute on today's date")
        self.today = due.date()
        return due

    def month_caption(self, day: Optional[dt.date] = None) -> str:
        """The calendar window's title for a month: "December 2026"."""
        return (day or dt.date.today()).strftime("%B %Y")

    # --- finding things ---

    def window(self, title: str, role: Optional[str] = None, program: Optional[Program] = None,
               timeout: float = DEFAULT_TIMEOUT) -> Any:
        """A top-level window of the program, by its title (and role: "frame", "dialog",
        "alert", "filler"...), once it is on the screen."""
        app = (program or self.main).app()

        def find() -> Any:
            return next((w for w in app if w is not None and w.name == title
                         and (role is None or w.getRoleName() == role)
                         and is_showing(w)), None)
        return wait_for(find, timeout, f"the window {title!r}")

    def application(self, name: str, timeout: float = DEFAULT_TIMEOUT) -> Any:
        """Another program on the accessibility bus, by its name ("xfce4-notifyd")."""
        return wait_for(lambda: next((a for a in pyatspi.Registry.getDesktop(0)
                                      if a is not None and a.name == name), None),
                        timeout, f"{name} on the accessibility bus")

    def find(self, parent: Any, role: Optional[str] = None, name: Optional[str] = None,
             timeout: float = DEFAULT_TIMEOUT, visible: bool = False,
             where: Optional[Callable[[Any], bool]] = None,
             description: Optional[str] = None) -> Any:
        """The first descendant of parent with this role, name and description (each
        optional; a label whose text changes is found by its description); with visible,
        only one whose extents lie on the screen; where adds a test of its own."""
        def match(a: Any) -> bool:
            return (a is not None and (role is None or a.getRoleName() == role)
                    and (name is None or a.name == name)
                    and (description is None or a.description == description)
                    and (not visible or on_screen(a))
                    and (where is None or where(a)))

        what = " ".join(filter(None, [role, repr(name) if name is not None else None,
                                      f"described {description!r}" if description else None]))
        return wait_for(lambda: next((a for a in descendants(parent) if _safe(match, a)), None),
                        timeout, f"{what or 'an accessible'} in {parent.name!r}")

    def find_all(self, parent: Any, role: Optional[str] = None,
                 name: Optional[str] = None) -> list[Any]:
        """Every descendant of parent with this role and name (each optional), now."""
        return [a for a in descendants(parent)
                if _safe(lambda a: (role is None or a.getRoleName() == role)
                         and (name is None or a.name == name), a)]

    def _on_showing(self, event: Any) -> None:
        try:
            if event.detail1 and event.source.getRoleName() == "popup menu":
                self._menus.append((time.monotonic(), event.source))
        except Exception:  # noqa: BLE001 - gone again before we looked
            pass

    def popup_menu(self, since: float, timeout: float = DEFAULT_TIMEOUT) -> Any:
        """The pop-up menu that came on the screen after `since` (a time.monotonic()
        taken before the click that opens it)."""
        def find() -> Any:
            return next((m for t, m in reversed(self._menus)
                         if t >= since and is_showing(m) and on_screen(m)), None)
        return wait_for(find, timeout, "a pop-up menu")

    def choose(self, menu: Any, entry: str, timeout: float = DEFAULT_TIMEOUT) -> None:
        """Clicks the menu's entry of that name (without its & mnemonic)."""
        self.click(self.find(menu, "menu item", entry, timeout))

    # --- acting ---

    def press(self, accessible: Any) -> None:
        """Does the control's "Press" action (a button's click)."""
        do_action(accessible, "Press")

    def press_button(self, parent: Any, name: str, timeout: float = DEFAULT_TIMEOUT) -> None:
        """Presses the push button of that name in parent once it is enabled."""
        button = self.find(parent, "push button", name, timeout,
                           where=lambda a: a.getState().contains(pyatspi.STATE_ENABLED))
        self.press(button)

    def click(self, accessible: Any, button: str = "left") -> None:
        """A real mouse click at the middle of the accessible's extents: button "left",
        "right", "middle" or "double" (left twice)."""
        x, y = centre(accessible)
        self.click_at(x, y, button)

    def click_at(self, x: int, y: int, button: str = "left") -> None:
        """A real mouse click at a point of the screen (see click)."""
        code = {"left": pyatspi.MOUSE_B1C, "middle": pyatspi.MOUSE_B2C,
                "right": pyatspi.MOUSE_B3C, "double": pyatspi.MOUSE_B1D}[button]
        pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_ABS)
        pyatspi.Registry.generateMouseEvent(x, y, code)

    def hold(self, accessible: Any, seconds: float) -> None:
        """Presses the left button on the accessible, keeps it down, then lets go."""
        x, y = centre(accessible)
        pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_ABS)
        pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1P)
        time.sleep(seconds)
        pyatspi.Registry.generateMouseEvent(x, y, pyatspi.MOUSE_B1R)

    def type_text(self, text: str) -> None:
        """Types text with the keyboard into whatever has the focus."""
        pyatspi.Registry.generateKeyboardEvent(0, text, pyatspi.KEY_STRING)

    def key(self, name: str) -> None:
        """Presses and releases one key by its X name: "Return", "Tab", "Escape", "Up"."""
        keysym = _keysym(name)
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    def set_text(self, accessible: Any, text: str) -> None:
        """Replaces a text box's content through its EditableText interface."""
        if not accessible.queryEditableText().setTextContents(text):
            raise E2EError(f"{accessible.name!r} refused the text {text!r}")

    def answer(self, title: str, button: str, program: Optional[Program] = None,
               timeout: float = DEFAULT_TIMEOUT) -> str:
        """Answers the message box of that title with the named button; returns its
        message text."""
        box = self.window(title, "alert", program, timeout)
        message = "\n".join(l.name for l in self.find_all(box, "label") if l.name)
        self.press_button(box, button)
        self.wait_closed(box, timeout)
        return message

    def message_box(self, program: Optional[Program] = None,
                    timeout: float = DEFAULT_TIMEOUT) -> Any:
        """Whichever message box of the program comes on the screen first (its name is its
        title): for a step that may meet a box other than the one it expects."""
        app = (program or self.main).app()

        def find() -> Any:
            return next((w for w in app if w is not None and w.getRoleName() == "alert"
                         and is_showing(w)), None)
        return wait_for(find, timeout, "a message box")

    def wait_closed(self, window: Any, timeout: float = DEFAULT_TIMEOUT) -> None:
        """Waits until a window (or any accessible) is off the screen or gone."""
        wait_for(lambda: not is_showing(window), timeout, f"{window.name!r} to close")

    # --- the tray ---

    def tray_icon(self, timeout: float = 20) -> tuple[int, int, int, int]:
        """The program's icon in trayer's panel: x, y, width, height on the screen."""
        def find() -> Optional[tuple[int, int, int, int]]:
            tree = self._x("xwininfo", "-tree", "-id", self._trayer_panel)
            line = next((l for l in tree.splitlines() if '"Chimewell"' in l), None)
            # ... "Chimewell": ("chimewell" "chimewell")  22x22+0+0  +1001+745
            found = line and re.search(r"(\d+)x(\d+)[-+]-?\d+[-+]-?\d+\s+\+(-?\d+)\+(-?\d+)",
                                       line)
            if not found:
                return None
            w, h, x, y = map(int, found.groups())
            return x, y, w, h
        if self._trayer is None:
            raise E2EError("this session has no XEmbed tray of trayer's")
        return wait_for(find, timeout, "the program's icon in the tray")

    def click_tray(self, button: str = "left") -> None:
        """Clicks the tray icon: "left", "right", "middle" or "double"."""
        x, y, w, h = self.tray_icon()
        self.click_at(x + w // 2, y + h // 2, button)

    def tray_menu(self, entry: str, timeout: float = DEFAULT_TIMEOUT) -> None:
        """Opens the tray icon's menu with a right click and clicks an entry ("Show
        Calendar", "Exit")."""
        deadline = time.monotonic() + timeout
        self.tray_icon(timeout)
        while True:
            since = time.monotonic()
            self.click_tray("right")
            try:
                menu = self.popup_menu(since, min(3.0, max(0.1, deadline - since)))
                break
            except E2EError:
                # A click while the tray was still taking the icon in: once more.
                if time.monotonic() >= deadline:
                    raise
        self.choose(menu, entry, max(0.1, deadline - time.monotonic()))

    def exit_program(self, timeout: float = DEFAULT_TIMEOUT) -> int:
        """Leaves through the tray menu's Exit and "Exit Chimewell?" Yes; returns the exit
        status."""
        self.tray_menu("Exit", timeout)
        self.answer("Exit Chimewell?", "Yes", timeout=timeout)
        return self.main.wait_exit(timeout)

    # --- XFCE's panel, the notification daemon, the StatusNotifier item ---

    def start_panel(self, timeout: float = 15) -> None:
        """Starts XFCE's panel with only its notification area and waits until it is a
        StatusNotifier host."""
        self._panel = subprocess.Popen(
            ["xfce4-panel", "--disable-wm-check"], env=self._env, stdout=subprocess.DEVNULL,
            stderr=open(self.work / "xfce4-panel.log", "ab"), preexec_fn=_end_with_parent)
        wait_for(self.sn_host_registered, timeout, "xfce4-panel to register its tray")

    def stop_panel(self, timeout: float = DEFAULT_TIMEOUT) -> None:
        """Ends the panel, as a crash or a logout would; its tray goes with it."""
        _stop(self._panel)
        self._panel = None
        wait_for(lambda: not self.sn_host_registered(), timeout, "the panel's tray to go")

    def start_notifyd(self, *options: str, real: bool = False,
                      timeout: float = DEFAULT_TIMEOUT) -> None:
        """Starts a notification daemon: the test folder's fake_notifyd.py (its calls go to
        notifyd.log; options as it takes them), or with real XFCE's xfce4-notifyd."""
        if real:
            command = [XFCE4_NOTIFYD]
        else:
            command = ["/usr/bin/python3", str(_HERE / "fake_notifyd.py"),
                       "--log", str(self.work / "notifyd.log"), *options]
        self._notifyd = subprocess.Popen(
            command, env=self._env, stdout=subprocess.DEVNULL,
            stderr=open(self.work / "notifyd-errors.log", "ab"), preexec_fn=_end_with_parent)
        wait_for(lambda: self._bus_has("org.freedesktop.Notifications"), timeout,
                 "the notification daemon on the bus")

    def stop_notifyd(self, timeout: float = DEFAULT_TIMEOUT) -> None:
        _stop(self._notifyd)
        self._notifyd = None
        wait_for(lambda: not self._bus_has("org.freedesktop.Notifications"), timeout,
                 "the notification daemon to leave the bus")

    def notifications(self, method: str = "Notify") -> list[dict[str, Any]]:
        """The calls fake_notifyd.py was sent, oldest first (each with its "time")."""
        import json
        path = self.work / "notifyd.log"
        if not path.exists():
            return []
        calls = [json.loads(line) for line in path.read_text().splitlines() if line.strip()]
        return [c for c in calls if c.get("method") == method]

    def notifyd(self, action: str, nid: int = 0) -> int:
        """Acts as the user on fake_notifyd.py's notification nid (0: the newest): "Click",
        "Dismiss" or "Expire". Returns its id."""
        return int(self._call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                              "org.chimewell.FakeNotifications", action, "u", [nid]))

    def notifyd_invoke(self, key: str, nid: int = 0) -> int:
        """Presses the button `key` of fake_notifyd.py's notification nid (0: the newest),
        as its ActionInvoked. Returns its id."""
        return int(self._call("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                              "org.chimewell.FakeNotifications", "Invoke", "us", [nid, key]))

    def sn_host_registered(self) -> bool:
        try:
            return bool(self._call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                   "org.freedesktop.DBus.Properties", "Get", "ss",
                                   ["org.kde.StatusNotifierWatcher",
                                    "IsStatusNotifierHostRegistered"]))
        except Exception:  # noqa: BLE001 - no watcher on the bus
            return False

    def sn_item(self, program: Optional[Program] = None,
                timeout: float = DEFAULT_TIMEOUT) -> tuple[str, str]:
        """The bus name and path of the program's StatusNotifier item, once the panel's
        watcher has it."""
        pid = (program or self.main).pid

        def find() -> Optional[tuple[str, str]]:
            items = self._call("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                               "org.freedesktop.DBus.Properties", "Get", "ss",
                               ["org.kde.StatusNotifierWatcher",
                                "RegisteredStatusNotifierItems"])
            for item in items:
                service, _, path = str(item).partition("/")
                if self._call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                              "org.freedesktop.DBus", "GetConnectionUnixProcessID", "s",
                              [service]) == pid:
                    return service, "/" + path
            return None
        return wait_for(find, timeout, "the program's StatusNotifier item at the watcher")

    def sn_property(self, name: str, program: Optional[Program] = None) -> Any:
        service, path = self.sn_item(program)
        return self._call(service, path, "org.freedesktop.DBus.Properties", "Get", "ss",
                          ["org.kde.StatusNotifierItem", name])

    def sn_activate(self, program: Optional[Program] = None) -> None:
        """A left click on the item, as the panel sends it (Activate, through dbus-send)."""
        service, path = self.sn_item(program)
        self._x("dbus-send", "--session", "--type=method_call", f"--dest={service}", path,
                "org.kde.StatusNotifierItem.Activate", "int32:0", "int32:0")

    def sn_menu(self, entry: str, program: Optional[Program] = None) -> None:
        """Chooses an entry ("Exit") of the item's menu, as the panel does when it draws the
        menu itself (dbusmenu's Event "clicked"). Does not wait for what it opens."""
        import dbus
        menu = str(self.sn_property("Menu", program))
        service, _ = self.sn_item(program)
        proxy = self._session_bus().get_object(service, menu, introspect=False)
        _, layout = proxy.GetLayout(0, -1, ["label"], dbus_interface="com.canonical.dbusmenu")

        def ids(node: Any) -> Iterable[tuple[int, str]]:
            number, properties, children = node
            yield int(number), str(properties.get("label", "")).replace("_", "").replace("&", "")
            for child in children:
                yield from ids(child)
        found = next((n for n, label in ids(layout) if label == entry), None)
        if found is None:
            raise E2EError(f"no entry {entry!r} in the item's menu: {list(ids(layout))}")
        proxy.Event(found, "clicked", dbus.Int32(0, variant_level=1), dbus.UInt32(0),
                    dbus_interface="com.canonical.dbusmenu", ignore_reply=True)

    def _session_bus(self) -> Any:
        if self._dbus is None:
            import dbus
            self._dbus = dbus.bus.BusConnection(self._env["DBUS_SESSION_BUS_ADDRESS"])
        return self._dbus

    def _bus_has(self, name: str) -> bool:
        return bool(self._call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                               "org.freedesktop.DBus", "NameHasOwner", "s", [name]))

    def _call(self, service: str, path: str, interface: str, method: str, signature: str,
              arguments: list[Any]) -> Any:
        return self._session_bus().call_blocking(service, path, interface, method, signature,
                                         arguments, timeout=10)

    # --- windows without a window manager ---

    def close_window(self, title: str, program: Optional[Program] = None) -> None:
        """Asks a window of the program to close, as a window manager's close button does
        (WM_DELETE_WINDOW)."""
        pid = str((program or self.main).pid)
        window = wait_for(
            lambda: self._x("xdotool", "search", "--all", "--onlyvisible", "--pid", pid, "--name",
                            f"^{re.escape(title)}$").split()[:1],
            DEFAULT_TIMEOUT, f"the X window {title!r}")[0]
        _send_delete_window(self.display, int(window))

    def balloon(self, title: Optional[str] = None, program: Optional[Program] = None,
                timeout: float = DEFAULT_TIMEOUT) -> Any:
        """The balloon on the screen (with that title, if given): the program's top-level
        window without a name, an announcement by the tray icon. Click its middle to open
        the alert."""
        app = (program or self.main).app()

        def titled(window: Any) -> bool:
            return title is None or any(l.name == title for l in self.find_all(window, "label"))

        def find() -> Any:
            return next((w for w in app if w is not None and w.name == ""
                         and w.getRoleName() == "filler" and is_showing(w)
                         and on_screen(w) and titled(w)), None)
        return wait_for(find, timeout, f"a balloon {title or ''} on the screen")

    # --- evidence ---

    def screenshot(self, name: str) -> Path:
        """Saves the whole screen as ARTIFACTS/NAME.png and returns the path."""
        path = self.artifacts / (name if name.endswith(".png") else name + ".png")
        self._x("import", "-window", "root", str(path), timeout=20)
        return path

    def pixel_count(self, path: Path, colour: str,
                    box: Optional[tuple[int, int, int, int]] = None) -> int:
        """How many pixels of a screenshot have the colour "#RRGGBB", in the box (x, y,
        width, height) or the whole picture."""
        crop = ["-crop", "{2}x{3}+{0}+{1}".format(*box)] if box else []
        histogram = self._x("convert", str(path), *crop, "-format", "%c", "histogram:info:-")
        return sum(int(l.split(":")[0]) for l in histogram.splitlines()
                   if colour.upper() in l.upper())

    def dump(self, accessible: Any = None, depth: int = 6) -> str:
        """The tree under an accessible (the program's application by default): one line
        per node with its role, name, actions and extents. For writing tests."""
        lines: list[str] = []

        def walk(a: Any, level: int) -> None:
            try:
                actions = actions_of(a)
                try:
                    place = " @{},{} {}x{}".format(*extents(a))
                except NotImplementedError:
                    place = ""
                lines.append(f"{'  ' * level}{a.getRoleName()} {a.name!r}"
                             f"{' ' + str(actions) if actions else ''}{place}")
            except Exception as error:  # noqa: BLE001 - a node that went away
                lines.append(f"{'  ' * level}<gone: {error!r}>")
                return
            if level < depth:
                for child in a:
                    if child is not None:
                        walk(child, level + 1)
        walk(accessible if accessible is not None else self.main.app(), 0)
        return "\n".join(lines)

    def x(self, *command: str, timeout: float = 10) -> str:
        """Runs an X tool (xwininfo, xdotool...) on the session's display; its output."""
        return self._x(*command, timeout=timeout)

    def _x(self, *command: str, timeout: float = 10) -> str:
        done = subprocess.run(command, env=self._env, capture_output=True, text=True,
                              timeout=timeout)
        if done.returncode != 0:
            raise CommandFailed(f"{' '.join(command)}: status {done.returncode} "
                                f"{done.stderr.strip()}")
        return done.stdout


# --- reading accessibles -------------------------------------------------------------------

def descendants(root: Any) -> Iterable[Any]:
    """Every accessible under root (root left out), each node's children before their own
    children. A part of the tree that goes away while it is walked is passed over.
    (pyatspi.findDescendant walks the whole tree once per child of its root when nothing
    matches: seconds on the calendar window.)"""
    stack = [root]
    while stack:
        try:
            children = [c for c in stack.pop() if c is not None]
        except Exception:  # noqa: BLE001 - gone meanwhile
            continue
        for child in children:
            yield child
        stack.extend(reversed(children))


def _safe(test: Callable[[Any], bool], accessible: Any) -> bool:
    try:
        return bool(test(accessible))
    except Exception:  # noqa: BLE001 - gone meanwhile
        return False


def extents(accessible: Any) -> tuple[int, int, int, int]:
    """x, y, width, height of an accessible on the screen."""
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def centre(accessible: Any) -> tuple[int, int]:
    x, y, w, h = extents(accessible)
    if w <= 0 or h <= 0:
        raise E2EError(f"{accessible.name!r} has no area to click ({w}x{h})")
    return x + w // 2, y + h // 2


def on_screen(accessible: Any) -> bool:
    """Whether the accessible's middle lies on the screen (a window parked out of sight
    still says it is showing)."""
    global _screen
    if _screen is None:
        _screen = extents(pyatspi.Registry.getDesktop(0))[2:]
    x, y, w, h = extents(accessible)
    cx, cy = x + w // 2, y + h // 2
    return w > 0 and h > 0 and 0 <= cx < _screen[0] and 0 <= cy < _screen[1]


def is_showing(accessible: Any) -> bool:
    try:
        return accessible.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # noqa: BLE001 - a closed window is gone from the bus
        return False


def is_checked(accessible: Any) -> bool:
    """Whether an option button (or a check box) is chosen."""
    try:
        return accessible.getState().contains(pyatspi.STATE_CHECKED)
    except Exception:  # noqa: BLE001 - gone meanwhile
        return False


def actions_of(accessible: Any) -> list[str]:
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(accessible: Any, name: str) -> None:
    names = actions_of(accessible)
    if name not in names:
        raise E2EError(f"{accessible.getRoleName()} {accessible.name!r} has no action "
                       f"{name!r} (it has {names})")
    accessible.queryAction().doAction(names.index(name))


def text_of(accessible: Any) -> str:
    """What a control shows: a text box's whole text, a label's (or anything's) name."""
    accessible.clearCache()
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return accessible.name
    return text.getText(0, -1)


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def _send_delete_window(display: str, window: int) -> None:
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        raise CommandFailed(f"cannot open the display {display}")
    event = _XEvent()
    event.xclient.type = 33  # ClientMessage
    event.xclient.display = connection
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", False)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", False)
    x11.XSendEvent(connection, window, False, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def _keysym(name: str) -> int:
    keysym = ctypes.CDLL("libX11.so.6").XStringToKeysym(name.encode())
    if not keysym:
        raise ValueError(f"no key named {name!r}")
    return keysym


# --- running a test ------------------------------------------------------------------------

class Steps:
    """Prints "PASS: ..." lines with the seconds since the test began."""

    def __init__(self) -> None:
        self.begin = time.monotonic()

    def __call__(self, what: str) -> None:
        print(f"PASS [{time.monotonic() - self.begin:5.1f} s]: {what}", flush=True)


def run(test: Callable[[Session], None], argv: Optional[list[str]] = None,
        **session_options: Any) -> None:
    """The whole of a test script: argv is PATH/TO/chimewell ARTIFACTS_DIR. Runs test in a
    fresh session; on a failure prints why, the program's tree and the end of its log,
    saves failure.png, and exits 1."""
    args = sys.argv[1:] if argv is None else argv
    if len(args) != 2:
        sys.exit(f"usage: {Path(sys.argv[0]).name} PATH/TO/chimewell ARTIFACTS_DIR")
    name = Path(sys.argv[0]).stem
    session = Session(args[0], Path(args[1]) / name, **session_options)
    status = 0
    try:
        session.start()
        print(f"session on {session.display} ready in {session.started_in:.2f} s", flush=True)
        test(session)
        print(f"{name}: all steps passed", flush=True)
    except BaseException as error:  # noqa: BLE001 - report, clean up, then fail
        status = 130 if isinstance(error, KeyboardInterrupt) else 1
        print(f"FAIL: {error}", flush=True)
        if not isinstance(error, E2EError):
            traceback.print_exc()
        _report(session)
    finally:
        session.stop()
    sys.exit(status)


def _report(session: Session) -> None:
    try:
        print(f"screenshot: {session.screenshot('failure')}")
    except Exception as error:  # noqa: BLE001 - the display may be what failed
        print(f"(no screenshot: {error})")
    if session.store.path.exists():
        shutil.copy(session.store.path, session.artifacts / "failure.mdb")
    for program in session.programs:
        try:
            if program.running() and pyatspi is not None:
                print(f"--- accessible tree of process {program.pid} ---")
                print(session.dump(program.app(timeout=2)))
        except Exception as error:  # noqa: BLE001
            print(f"(no tree: {error})")
        print(f"--- {program.log_path.name} (last lines) ---")
        print("\n".join(program.log().splitlines()[-20:]))
