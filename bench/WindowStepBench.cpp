// The calendar window's cost as a person meets it: the window opened on this month of a
// store, then Next and Prev in turn. Each is timed in CPU (user and system) from the click
// until the program is quiet, as is the opening; resident memory is read at the end.
//
// Usage: chimewell_window_bench DATA_FOLDER [STEPS]     (prints one line of figures)

#include "app/desktop/DesktopSession.h"
#include "notify/FakeTrayService.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"
#include "support/FakeWindowOpener.h"

#include "gui/monthview/frmMonthView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

class SystemTime final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

class PrintedBoxes final : public MessageBoxes
{
public:
    Answer show(const QString &text, const QString &title, Icon, Buttons) override
    {
        std::fprintf(stderr, "chimewell_window_bench: message box \"%s\": %s\n", qPrintable(title),
                     qPrintable(text));
        return Answer::Ok;
    }
};

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Runs the event loop until a quarter second passes in which the program spends less than
// two milliseconds of CPU; returns the CPU spent from `since` until that quiet spell.
double untilQuiet(double since)
{
    for (;;) {
        const double before = cpuMs();
        QEventLoop wait;
        QTimer::singleShot(250, &wait, &QEventLoop::quit);
        wait.exec();
        if (cpuMs() - before < 2.0)
            return before - since;
    }
}

long statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: chimewell_window_bench DATA_FOLDER [STEPS]\n");
        return 2;
    }
    const int steps = arguments.value(2, QStringLiteral("6")).toInt();
    AlertDb db(QDir(arguments[1]).filePath(QStringLiteral("Nudgery.mdb")));
    SystemTime clock;
    PrintedBoxes boxes;
    SharedState state(db, clock, boxes);
    FakeTrayService tray;
    FakeWindowOpener opener;
    DesktopSession session(state, tray, 7, opener, QStringLiteral(CHIMEWELL_SOURCE_IMAGES));
    session.load();
    untilQuiet(cpuMs());
    const long startKiB = statusKiB("VmRSS:");

    frmMonthView &window = session.window();
    const double opening = untilQuiet([&] {
        const double before = cpuMs();
        window.show();
        return before;
    }());
    QToolButton *next = nullptr;
    QToolButton *prev = nullptr;
    for (QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->text() == QLatin1String("Next"))
            next = button;
        if (button->text() == QLatin1String("Prev"))
            prev = button;
    }
    if (!next || !prev) {
        std::fprintf(stderr, "chimewell_window_bench: no Next or Prev button\n");
        return 1;
    }
    std::vector<double> costs;
    for (int i = 0; i < steps; ++i) {
        const double before = cpuMs();
        (i % 2 ? prev : next)->click();
        costs.push_back(untilQuiet(before));
    }
    std::printf("open_ms=%.1f step_ms=%.1f step_max_ms=%.1f rss_start_mib=%.1f rss_mib=%.1f "
                "peak_mib=%.1f\n",
                opening, median(costs), *std::max_element(costs.begin(), costs.end()),
                startKiB / 1024.0, statusKiB("VmRSS:") / 1024.0, statusKiB("VmHWM:") / 1024.0);
    window.hide();
    return 0;
}
