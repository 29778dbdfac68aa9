#pragma once

#include "store/Clock.h"
#include "store/Moment.h"

// The machine's clock moved to another date: `--today` shows a month as it looks then.
class FixedDateClock final : public Clock
{
public:
    explicit FixedDateClock(QDate today) : m_today(today) {}
    QDateTime now() const override { return moment(m_today, SystemClock().now().time()); }

private:
    QDate m_today;
};
