#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QTimer>

struct SharedState;

// Announces every alert of today in the minute it falls due, and tells when the date has
// changed, so that the calendar returns to today and rebuilds today's alerts.
//
// Each tick is scheduled on the next wall-clock minute, so the ticks never drift. A tick
// that comes late (a busy machine, a suspend, the clock set forward) also announces the
// alerts of the minutes it skipped today, oldest first; no occurrence is announced twice,
// also when the clock goes back.
class DueAlertTimer : public QObject
{
    Q_OBJECT
public:
    explicit DueAlertTimer(SharedState &state, QObject *parent = nullptr);

    // Switches the timer on; its first tick comes a second later. Switching it on again
    // changes nothing.
    void start();
    // One tick: the change-of-day test, then, once aligned on a minute, the scan.
    void tick();

    bool isActive() const { return m_started; }
    // Aligning: waiting for the first minute boundary. Running: scanning every minute.
    bool isRunning() const { return m_running; }
    // Milliseconds until the next tick, as scheduled by the last one.
    int nextTickDelayMs() const { return m_timer.interval(); }

signals:
    // Today's date differs from the date GoToNow last ran on (LastNowDate), or GoToNow has
    // not run yet: the owner brings the calendar back to today, which sets LastNowDate.
    void dayChanged();
    // Show this alert's text and title in a balloon (CurrentAlert holds it already).
    void announce(const QString &content, const QString &title);

private:
    void scan(const QDateTime &minute);
    void scheduleNextTick(const QDateTime &now);

    SharedState &m_state;
    QTimer m_timer;
    bool m_started = false;
    bool m_running = false;
    QDateTime m_startMinute;   // the minute the timer was switched on in
    QDateTime m_lastScanned;   // the latest minute scanned so far
    QSet<QString> m_announced; // today's occurrences already announced
};
