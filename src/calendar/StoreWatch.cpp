#include "StoreWatch.h"

#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/SharedState.h"

StoreWatch::StoreWatch(SharedState &state, MonthCalendar &calendar)
    : m_state(state), m_calendar(calendar)
{
}

bool StoreWatch::refresh()
{
    m_state.storeFailures.checkGone(m_state.db.fileGoneReason());
    const bool newDay =
        !m_state.LastNowDate.isValid() || m_state.LastNowDate.date() != m_state.clock.today();
    const AlertDb::ShortBusyWait shortWait(m_state.db, tickBusyWaitMs);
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
