/*
 * A single-shot timer marks the minimum time of the announcement shown. add, release and setHeld
 * all lead into showNext, which takes the oldest waiting entry, restarts the timer and emits due.
 */
#include "AnnouncementQueue.h"

#include <utility>

AnnouncementQueue::AnnouncementQueue(QObject *parent) : QObject(parent)
{
    m_hold.setSingleShot(true);
    m_hold.setTimerType(Qt::PreciseTimer);
    m_hold.setInterval(defaultMinimumShowMs);
    connect(&m_hold, &QTimer::timeout, this, &AnnouncementQueue::showNext);
}

void AnnouncementQueue::add(const Announcement &announcement)
{
    m_waiting.append(Entry{++m_lastNumber, announcement});
    if (!m_hold.isActive())
        showNext();
}

void AnnouncementQueue::release(quint64 number)
{
    // Only the announcement still shown and still within its time can release; a late or stale
    // number does nothing.
    if (number != m_shown || !m_hold.isActive())
        return;
    m_hold.stop();
    showNext();
}

void AnnouncementQueue::setHeld(bool held)
{
    m_held = held;
    // The flag is cleared as it is read, so the next one waiting is shown only once.
    if (!held && std::exchange(m_nextWaits, false))
        showNext();
}

void AnnouncementQueue::showNext()
{
    // With nothing waiting the timer is not restarted, so the next add shows at once.
    if (m_waiting.isEmpty())
        return;
    if (m_held) {
        m_nextWaits = true;
        return;
    }
    const Entry next = m_waiting.takeFirst();
    m_shown = next.number;
    m_hold.start();
    emit due(next);
}
