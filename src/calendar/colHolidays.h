#pragma once

#include "KeyedCollection.h"
#include "clsHolidays.h"

// The holiday rules of the displayed year.
class colHolidays : public KeyedCollection<clsHolidays>
{
public:
    clsHolidays *Add(const QString &HolidayName, float HolidayMonth, float HolidayEvery,
                     float HolidayDay, const QString &HolidayDayName, qint16 HolidayYear,
                     const QString &sKey)
    {
        return append(
            {HolidayName, HolidayMonth, HolidayEvery, HolidayDay, HolidayDayName, HolidayYear},
            sKey);
    }
};
