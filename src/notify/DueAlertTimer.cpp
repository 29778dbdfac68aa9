#include "DueAlertTimer.h"

#include "MissedAlerts.h"

#include "calendar/AlertOccurrences.h"
#include "calendar/StoreWatch.h"
#include "store/AlertDb.h"
#include "store/AnnouncementLedger.h"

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
    // The start's own minute is scanned like any later one: what falls due in it is due,
    // not missed.
    m_lastScanned = m_startMinute.addSecs(-60);
    m_timer.start(firstTickMs);
    announceMissed();
}

void DueAlertTimer::announceMissed()
{
    QList<MissedAlert> missed;
    if (!m_state.storeFailures.attempt([&] { missed = missedAlerts(m_state.db, m_startMinute); }))
        return;
    if (const auto announcement = missedAnnouncement(missed))
        emit announce(*announcement);
}

void DueAlertTimer::told(const Announcement &announcement)
{
    if (announcement.occurrences.isEmpty())
        return;
    m_state.storeFailures.attempt([&] {
        AnnouncementLedger(m_state.db)
            .recordAnnounced(announcement.occurrences, m_state.clock.now());
    });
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
    if (m_state.LastNowDate.date() != now.date())
        return;
    if (m_announcedDay != now.date()) {
        m_announced.clear();
        m_announcedDay = now.date();
    }
    scan(minute, storeRead);
    if (storeRead)
        m_lastScanned = std::max(m_lastScanned, minute);
}

void DueAlertTimer::scan(const QDateTime &minute, bool storeRead)
{
    // The minutes since the last scan, but none of an earlier day: today's alerts are all
    // this timer watches. When the clock went back, only this minute.
    const QDateTime startOfDay(minute.date(), QTime(0, 0), Qt::UTC);
    const QDateTime after = std::max(m_lastScanned, startOfDay.addSecs(-60));
    const QDateTime from = minute > after ? after.addSecs(60) : minute;

    QList<Due> due;
    // Only the occurrences of the minutes scanned are made: an alert every minute costs a
    // scan one occurrence, not a day's.
    const auto minuteOf = [](const QTime &t) { return t.hour() * 60 + t.minute(); };
    const QTime fromTime = from.time();
    const int fromMinute =
        minuteOf(fromTime) + (fromTime.second() > 0 || fromTime.msec() > 0 ? 1 : 0);
    m_state.TodaysAlerts.day(minute.date())
        ->visit(fromMinute, minuteOf(minute.time()),
                [&](const QString &key, const std::shared_ptr<clsAlert> &alert) {
                    if (alert->Ignore || m_announced.contains(key))
                        return;
                    const auto time = DateText::readTime(alert->AlertTime);
                    if (!time)
                        return; // a time that cannot be read never falls due
                    const QDateTime at(alert->AlertDate, QTime(time->hour(), time->minute()),
                                       Qt::UTC);
                    due.append({at, key, {alert->MultiAlert, alert->RecNo, at}, nullptr});
                });
    // A store this tick could not read is not waited for again: what it keeps is left for
    // the next tick that can read it, and this run's own memory keeps the alerts apart.
    const AlertDb::ShortBusyWait shortWait(m_state.db, StoreWatch::tickBusyWaitMs);
    AnnouncementLedger ledger(m_state.db);
    if (storeRead && !due.isEmpty()) {
        // What another run of the program told already (before a restart, or before the
        // clock went back) is not told again.
        QSet<QString> told;
        m_state.storeFailures.attempt([&] { told = ledger.announcedBetween(from, minute); });
        due.removeIf([&](const Due &d) {
            if (!told.contains(d.occurrence.key()))
                return false;
            m_announced.insert(d.key);
            return true;
        });
    }
    if (storeRead)
        due.append(dueSnoozes(ledger, minute));
    std::stable_sort(due.begin(), due.end(),
                     [](const Due &a, const Due &b) { return a.at < b.at; });

    for (const Due &d : due) {
        const auto alert = d.alert ? d.alert : m_state.TodaysAlerts.item(d.key);
        if (!alert)
            continue; // removed while an earlier one was announced
        if (!d.alert)
            m_announced.insert(d.key);
        Announcement announcement{Announcement::Kind::Due, alert->AlertTitle, alert->Content, {}};
        if (d.alert) {
            announcement.kind = Announcement::Kind::Snoozed;
            announcement.title = QStringLiteral("Snoozed: %1").arg(alert->AlertTitle);
        }
        loadCurrentAlert(announcement.alert, *alert);
        announcement.occurrences = {d.occurrence};
        emit announce(announcement);
    }
}

QList<DueAlertTimer::Due> DueAlertTimer::dueSnoozes(const AnnouncementLedger &ledger,
                                                    const QDateTime &minute)
{
    // Snoozes come back at their minute whatever day it is; those of the minutes before the
    // start's minute are missed alerts.
    QList<Due> due;
    m_state.storeFailures.attempt([&] {
        for (const Snooze &s : ledger.snoozes()) {
            if (s.until > minute)
                break;
            const QString key =
                s.occurrence.key() + QLatin1Char('>') + AnnouncementLedger::minuteText(s.until);
            if (s.until < m_startMinute || m_snoozesTold.contains(key))
                continue;
            m_snoozesTold.insert(key);
            if (auto alert = alertOfOccurrence(m_state.db, s.occurrence))
                due.append({s.until, {}, s.occurrence, std::move(alert)});
        }
    });
    return due;
}

void DueAlertTimer::scheduleNextTick(const QDateTime &now)
{
    const QTime t = now.time();
    const int intoMinute = t.second() * 1000 + t.msec();
    m_timer.start(60000 - intoMinute + boundaryMarginMs);
}
