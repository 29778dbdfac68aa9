// Starts a tray program and times it as a person meets it: from the start of the process
// until its icon is painted in the tray, and its peak memory then and a while later.
//
// Usage: chimewell_tray_clock [--settle MS] [--timeout MS] [--items FILE] -- PROGRAM [ARGS...]
// Prints one line: paint_ms=... hwm_paint_kb=... hwm_kb=...
//
// An XEmbed tray: the X server reports every change to the pixels of a window (the DAMAGE
// extension), so the clock sleeps until something is drawn and then looks at what it shows:
// the program's window (by _NET_WM_PID) that a tray has taken in (its parent is no longer the
// root), is viewable, and no longer shows only the tray behind it. The time is taken when
// that check returns, a fraction of a millisecond after the drawing reached the screen.
//
// A StatusNotifier tray (--items): the panel draws the icon itself, once the program's item
// has registered with the tray's watcher. The watcher (tests/e2e/fake_sn_watcher.py --log
// FILE) writes a line to FILE for each item that registers, with the time on the system's
// monotonic clock, the clock this one reads; the time is the first registration after the
// start.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

int ignoreXErrors(Display *, XErrorEvent *)
{
    return 0; // windows come and go while they are looked at
}

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The peak resident memory of a process so far, in KiB; -1 when it cannot be read.
long peakMemoryKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

class TrayWatch
{
public:
    explicit TrayWatch(Display *display)
        : m_display(display), m_root(DefaultRootWindow(display)),
          m_pidAtom(XInternAtom(display, "_NET_WM_PID", False))
    {
        int error = 0;
        if (!XDamageQueryExtension(display, &m_damageEvent, &error))
            throw std::runtime_error("the X server has no DAMAGE extension");
        // New windows of any client appear as children of the root.
        XSelectInput(display, m_root, SubstructureNotifyMask);
        XSync(display, False);
    }

    // Waits for X events until the program's icon shows in a tray; false on the deadline
    // or when the program ends first.
    bool waitForPaintedIcon(pid_t pid, Clock::time_point deadline)
    {
        m_pid = pid;
        const int fd = ConnectionNumber(m_display);
        while (Clock::now() < deadline) {
            while (XPending(m_display)) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (handle(event))
                    return true;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid)
                return false;
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, 50);
        }
        return false;
    }

private:
    bool handle(const XEvent &event)
    {
        if (event.type == CreateNotify)
            return watch(event.xcreatewindow.window);
        Window window = None;
        if (event.type == m_damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            XDamageSubtract(m_display, damage.damage, None, None);
            window = damage.drawable;
        } else if (event.type == MapNotify) {
            window = event.xmap.window;
        } else if (event.type == ReparentNotify) {
            window = event.xreparent.window;
        }
        return window != None && m_watched.count(window) && showsIcon(window);
    }

    // Reports every later drawing on the window; what was drawn before is looked at now.
    bool watch(Window window)
    {
        if (!m_watched.insert(window).second)
            return false;
        XSelectInput(m_display, window, StructureNotifyMask);
        XDamageCreate(m_display, window, XDamageReportNonEmpty);
        return showsIcon(window);
    }

    std::optional<long> ownerPid(Window window) const
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char *data = nullptr;
        if (XGetWindowProperty(m_display, window, m_pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data) != Success)
            return std::nullopt;
        std::optional<long> pid;
        if (data && type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long *>(data);
        if (data)
            XFree(data);
        return pid;
    }

    bool inTray(Window window) const
    {
        Window root = None;
        Window parent = None;
        Window *children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        return parent != None && parent != m_root;
    }

    // The icon's pixels differ from the tray's colour (its corners, where the icon is
    // transparent) over at least a tenth of its area.
    bool showsIcon(Window window)
    {
        if (ownerPid(window) != m_pid || !inTray(window))
            return false;
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, window, &attributes) ||
            attributes.map_state != IsViewable || attributes.width < 4 || attributes.height < 4)
            return false;
        XImage *image = XGetImage(m_display, window, 0, 0, unsigned(attributes.width),
                                  unsigned(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            return false;
        const unsigned long background = XGetPixel(image, 0, 0);
        long differing = 0;
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                differing += XGetPixel(image, x, y) != background;
        XDestroyImage(image);
        return differing * 10 >= long(attributes.width) * attributes.height;
    }

    Display *m_display;
    Window m_root;
    Atom m_pidAtom;
    int m_damageEvent = 0;
    pid_t m_pid = 0;
    std::set<Window> m_watched;
};

// Waits for the first line added to the watcher's log after `from` bytes: the monotonic
// time, in seconds, at which an item registered.
std::optional<double> waitForItem(const std::string &log, std::streamoff from, pid_t pid,
                                  Clock::time_point deadline)
{
    while (Clock::now() < deadline) {
        std::ifstream file(log);
        file.seekg(from);
        std::string line;
        if (std::getline(file, line) && !file.eof())
            return std::strtod(line.c_str(), nullptr);
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return std::nullopt;
        usleep(500);
    }
    return std::nullopt;
}

std::streamoff sizeOf(const std::string &path)
{
    std::ifstream file(path, std::ios::ate);
    return file ? std::streamoff(file.tellg()) : 0;
}

int usage()
{
    std::fprintf(stderr, "usage: chimewell_tray_clock [--settle MS] [--timeout MS] [--items "
                         "FILE] -- PROGRAM [ARGUMENTS...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    int settleMs = 2000;
    int timeoutMs = 20000;
    std::string items;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        if (i + 1 >= argc)
            return usage();
        if (std::strcmp(argv[i], "--settle") == 0)
            settleMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--timeout") == 0)
            timeoutMs = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--items") == 0)
            items = argv[i + 1];
        else
            return usage();
    }
    if (i + 1 >= argc)
        return usage();
    char **command = argv + i + 1;

    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "chimewell_tray_clock: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(ignoreXErrors);
    try {
        TrayWatch watch(display);

        const std::streamoff itemsBefore = items.empty() ? 0 : sizeOf(items);
        const Clock::time_point start = Clock::now();
        const pid_t pid = fork();
        if (pid < 0) {
            std::perror("chimewell_tray_clock: fork");
            return 1;
        }
        if (pid == 0) {
            close(ConnectionNumber(display));
            execvp(command[0], command);
            std::perror("chimewell_tray_clock: exec");
            _exit(127);
        }

        const Clock::time_point deadline = start + std::chrono::milliseconds(timeoutMs);
        bool painted = false;
        double paintMs = 0;
        if (items.empty()) {
            painted = watch.waitForPaintedIcon(pid, deadline);
            paintMs = millisecondsSince(start);
        } else if (const auto registered = waitForItem(items, itemsBefore, pid, deadline)) {
            painted = true;
            paintMs = *registered * 1000 -
                      std::chrono::duration<double, std::milli>(start.time_since_epoch()).count();
        }
        const long paintKb = peakMemoryKb(pid);
        if (painted)
            usleep(useconds_t(settleMs) * 1000);
        const long settledKb = peakMemoryKb(pid);
        kill(pid, SIGTERM);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        XCloseDisplay(display);
        if (!painted || settledKb < 0) {
            std::fprintf(stderr,
                         "chimewell_tray_clock: no icon was painted in a tray (or item "
                         "registered) within %d ms, or the program ended\n",
                         timeoutMs);
            return 1;
        }
        std::printf("paint_ms=%.1f hwm_paint_kb=%ld hwm_kb=%ld\n", paintMs, paintKb, settledKb);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "chimewell_tray_clock: %s\n", e.what());
        return 1;
    }
    return 0;
}
