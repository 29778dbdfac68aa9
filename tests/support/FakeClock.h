#pragma once

#include "store/Clock.h"
#include "store/Moment.h"

// A clock that stands still until a test moves it.
class FakeClock final : public Clock
{
public:
    explicit FakeClock(QDateTime now = moment(QDate(2026, 12, 13), QTime(10, 30, 20))) : m_now(now)
    {
    }
    QDateTime now() const override { return m_now; }
    void set(QDateTime now) { m_now = now; }
    void advanceSecs(qint64 secs) { m_now = m_now.addSecs(secs); }

private:
    QDateTime m_now;
};
