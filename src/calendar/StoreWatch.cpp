/*
 * Runs each read of the store through storeFailures.attempt and keeps the store's data version as
 * a successful read found it. A tick then refills only when the version moved, the day changed, a
 * replaced file was reopened, or an earlier refill failed.
 */
#include "StoreWatch.h"

#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/SharedState.h"
#include "store/StoreError.h"

StoreWatch::StoreWatch(SharedState &state, MonthCalendar &calendar)
    : m_state(state), m_calendar(calendar)
{
}

bool StoreWatch::refresh()
{
    // The store is the file at its place: another file there (a restored copy, one moved
    // there, the store put back) is opened in place of the one opened before, and read whole.
    QString unusable;
    if (m_state.db.fileReplaced()) {
        try {
            m_state.db.reopen();
            // With the version cleared the next comparison differs, so this tick reads the new
            // file whole.
            m_dataVersion.reset();
        } catch (const StoreError &e) {
            unusable = QString::fromUtf8(e.what());
        }
    }
    const QString gone = m_state.db.fileGoneReason();
    m_state.storeFailures.checkGone(unusable.isEmpty() ? gone : gone + QLatin1Char(' ') + unusable);
    const bool newDay =
        !m_state.LastNowDate.isValid() || m_state.LastNowDate.date() != m_state.clock.today();
    const AlertDb::ShortBusyWait shortWait(m_state.db, tickBusyWaitMs);
    // The version and the pending flag are set only after GoToNow or refill returns, so a failed
    // tick leaves them for the next tick to try again.
    return m_state.storeFailures.attempt([this, newDay] {
        const qint64 version = m_state.db.dataVersion();
        if (newDay)
            m_calendar.GoToNow();
        else if (version != m_dataVersion || m_refillPending)
            m_calendar.refill();
        m_dataVersion = version;
        m_refillPending = false;
    });
}

void StoreWatch::bringToToday()
{
    // Read before the move, so a change another program makes during the read shows at the next
    // tick.
    const qint64 version = m_state.db.dataVersion();
    m_calendar.GoToNow();
    m_dataVersion = version;
    m_refillPending = false;
}

void StoreWatch::goToNow()
{
    attempt([this] { bringToToday(); });
}

void StoreWatch::refill()
{
    if (!m_state.storeFailures.attempt([this] { m_calendar.refill(); }))
        m_refillPending = true;
}

bool StoreWatch::attempt(const std::function<void()> &step)
{
    return m_state.storeFailures.attempt(step);
}
