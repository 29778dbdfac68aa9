#pragma once

#include "Announcement.h"

#include "store/AnnouncementLedger.h"
#include "store/clsAlert.h"

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>
#include <memory>

struct SharedState;

// Announces every alert of today in the minute it falls due.
//
// Each tick is scheduled on the next wall-clock minute, so the ticks never drift, and it is
// scheduled first, before anything that can fail or wait: nothing stops the timer. A tick
// that comes late (a busy machine, a suspend, the clock set forward) also announces the
// alerts of the minutes it skipped today, oldest first; so does the first tick that reads
// the store after it could not be read. No occurrence is announced twice, also when the
// clock goes back, today's alerts are read again or the program starts again: what was told
// is kept in the store. At its start it tells, in one announcement, what fell due before
// the start's minute while the program was not running; what falls due in that minute is
// due as in any other. Snoozed alerts come back at their minute.
//
// An announcement counts as told once it is on the screen, and whoever shows it says so
// through told(): one still waiting its turn when the program ends is missed at the next
// start, and a crash between showing and keeping it costs a repeat, never the alert.
class DueAlertTimer : public QObject
{
    Q_OBJECT
public:
    // Before each scan the timer has the store read again where needed: today's alerts on a
    // new day (GoToNow, which sets LastNowDate), another program's changes. readStore does
    // that, never throws, and returns false when the store could not be read.
    DueAlertTimer(SharedState &state, std::function<bool()> readStore, QObject *parent = nullptr);

    // Switches the timer on; its first tick comes a second later. Switching it on again
    // changes nothing.
    void start();
    // One tick: the next one scheduled, the store read, then, once aligned on a minute and
    // while today's alerts are loaded, the scan.
    void tick();

    // The announcement is on the screen: its occurrences are kept as told, and their
    // snoozes that have come back end.
    void told(const Announcement &announcement);

    bool isActive() const { return m_started; }
    // Aligning: before the first minute boundary, when only the start's minute is scanned.
    // Running: scanning every minute.
    bool isRunning() const { return m_running; }
    // Milliseconds until the next tick, as scheduled by the last one.
    int nextTickDelayMs() const { return m_timer.interval(); }

signals:
    // Show this alert's text and title in a balloon; a click on it opens this alert.
    void announce(const Announcement &announcement);

private:
    // An occurrence to announce in this scan: one of today's alerts, or a snooze.
    struct Due {
        QDateTime at;
        QString key; // in today's alerts; empty for a snooze
        Occurrence occurrence;
        std::shared_ptr<clsAlert> alert; // a snooze's alert, as the store holds it now
    };

    void scan(const QDateTime &minute, bool storeRead);
    QList<Due> dueSnoozes(const AnnouncementLedger &ledger, const QDateTime &minute);
    // At the start: what fell due while the program was not running, in one announcement.
    void announceMissed();
    void scheduleNextTick(const QDateTime &now);

    SharedState &m_state;
    std::function<bool()> m_readStore;
    QTimer m_timer;
    bool m_started = false;
    bool m_running = false;
    bool m_ticking = false;
    QDateTime m_startMinute; // the minute the timer was switched on in
    // The latest minute scanned with today's alerts as the store held them: the minutes
    // after it are scanned again until a tick reads the store.
    QDateTime m_lastScanned;
    QSet<QString> m_announced; // today's occurrences this run announced
    QDate m_announcedDay;
    QSet<QString> m_snoozesTold; // snoozes told by this run, should the store not keep it
};
