#pragma once

#include "clsAlert.h"

#include <QDate>
#include <QString>
#include <climits>
#include <memory>

// The minutes of one day an alert falls on: first, first + step, ... (count of them).
// Minute -1 stands for a time that cannot be read.
struct MinuteRun {
    int first = 0;
    int step = 1;
    int count = 0;

    bool contains(int minute) const
    {
        return count > 0 && minute >= first && (minute - first) % step == 0 &&
               (minute - first) / step < count;
    }
    // The first minute of the run at or after `minute`; INT_MAX when none is left.
    int nextFrom(int minute) const
    {
        if (count == 0)
            return INT_MAX;
        if (minute <= first)
            return first;
        const int k = (minute - first + step - 1) / step;
        return k < count ? first + k * step : INT_MAX;
    }
};

// A recurring alert as the calendar holds it: its repeat once, its occurrences in a span
// of days made when asked for, so that an alert every minute costs no more than one a day
// until its lines are read.
class RecurringOccurrences
{
public:
    virtual ~RecurringOccurrences() = default;

    virtual const QString &title() const = 0;
    virtual int recNo() const = 0;
    // The span of days whose occurrences are held.
    virtual QDate firstDay() const = 0;
    virtual QDate lastDay() const = 0;
    // The minutes of `day` it falls on; none outside the span.
    virtual MinuteRun minutesOn(QDate day) const = 0;
    // The occurrence at `minute` of `day`, as the stored alert's copy.
    virtual std::shared_ptr<clsAlert> occurrence(QDate day, int minute) const = 0;
};
