#pragma once

#include "store/Clock.h"
#include "store/Moment.h"

// Another clock moved to another date: `--today` shows a month as it looks then.
class FixedDateClock final : public Clock
{
public:
    FixedDateClock(QDate today, const Clock &base) : m_today(today), m_base(base) {}
    QDateTime now() const override { return moment(m_today, m_base.now().time()); }

private:
    QDate m_today;
    const Clock &m_base;
};
