#include "DueAlertTimer.h"

#include "store/Clock.h"
#include "store/CurrentAlertRoutines.h"
#include "store/DateText.h"
#include "store/SharedState.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace {

constexpr int firstTickMs = 1000;
// Ticks land just past the minute, never just before it.
constexpr int boundaryMarginMs = 20;

QDateTime minuteOf(const QDateTime &moment)
{
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute()), Qt::UTC);
}

} // namespace

DueAlertTimer::DueAlertTimer(SharedState &state, std::function<bool()> readStore, QObject *parent)
    : QObject(parent), m_state(state), m_readStore(std::move(readStore))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &DueAlertTimer::tick);
}

void DueAlertTimer::start()
{
    if (m_started)
        return;
    m_started = true;
    m_startMinute = minuteOf(m_state.clock.now());
    m_lastScanned = m_startMinute;
    m_timer.start(firstTickMs);
}

void DueAlertTimer::tick()
{
    const QDateTime now = m_state.clock.now();
    scheduleNextTick(now);
    // A box that this tick's work opened (the holiday warning of a new day) runs the event
    // loop, and with it the next tick: that one only schedules the one after it, and the
    // catch-up of a later tick brings its minute.
    if (m_ticking)
        return;
    const QScopedValueRollback ticking(m_ticking, true);

    const QDateTime minute = minuteOf(now);
    // The first tick on a later minute than the one the timer started in aligns it.
    if (!m_running && minute > m_startMinute)
        m_running = true;
    const bool storeRead = m_readStore();
    // Until today's alerts are loaded the scan waits; the catch-up brings their minutes.
    if (!m_running || m_state.LastNowDate.date() != now.date())
        return;
    if (m_announcedDay != now.date()) {
        m_announced.clear();
        m_announcedDay = now.date();
    }
    scan(minute);
    if (storeRead)
        m_lastScanned = std::max(m_lastScanned, minute);
}

void DueAlertTimer::scan(const QDateTime &minute)
{
    // The minutes since the last scan, but none of an earlier day: today's alerts are all
    // this timer watches. When the clock went back, only this minute.
    const QDateTime startOfDay(minute.date(), QTime(0, 0), Qt::UTC);
    const QDateTime after = std::max(m_lastScanned, startOfDay.addSecs(-60));
    const QDateTime from = minute > after ? after.addSecs(60) : minute;

    struct Due {
        QDateTime at;
        QString key;
    };
    QList<Due> due;
    // Only the occurrences of the minutes scanned are made: an alert every minute costs a
    // scan one occurrence, not a day's.
    const auto minuteOf = [](const QTime &t) { return t.hour() * 60 + t.minute(); };
    const QTime fromTime = from.time();
    const int fromMinute =
        minuteOf(fromTime) + (fromTime.second() > 0 || fromTime.msec() > 0 ? 1 : 0);
    m_state.TodaysAlerts.day(minute.date())
        ->visit(
            fromMinute, minuteOf(minute.time()),
            [&](const QString &key, const std::shared_ptr<clsAlert> &alert) {
                if (alert->Ignore || m_announced.contains(key))
                    return;
                const QTime time = *DateText::readTime(alert->AlertTime);
                due.append(
                    {QDateTime(alert->AlertDate, QTime(time.hour(), time.minute()), Qt::UTC), key});
            });
    std::stable_sort(due.begin(), due.end(),
                     [](const Due &a, const Due &b) { return a.at < b.at; });

    for (const Due &d : due) {
        const auto alert = m_state.TodaysAlerts.item(d.key);
        if (!alert)
            continue; // removed while an earlier one was announced
        m_announced.insert(d.key);
        Announcement announcement{Announcement::Kind::Due, alert->AlertTitle, alert->Content, {}};
        loadCurrentAlert(announcement.alert, *alert);
        emit announce(announcement);
    }
}

void DueAlertTimer::scheduleNextTick(const QDateTime &now)
{
    const QTime t = now.time();
    const int intoMinute = t.second() * 1000 + t.msec();
    m_timer.start(60000 - intoMinute + boundaryMarginMs);
}
