#pragma once

#include "KeyedCollection.h"
#include "clsHolidays.h"

// The holiday rules of the displayed year.
class colHolidays : public KeyedCollection<clsHolidays>
{
public:
    clsHolidays *Add(const HolidayRow &rule, qint16 HolidayYear, const QString &sKey)
    {
        return append({rule, HolidayYear}, sKey);
    }
};
