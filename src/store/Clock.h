#pragma once

#include <QDateTime>

// Every read of "now" goes through a Clock, so tests can set and advance time.
// Moments are naive wall-clock date-times (see Moment.h): "every hour" means every
// hour on the wall clock, as a paper calendar reads it.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// The machine's wall clock.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};
