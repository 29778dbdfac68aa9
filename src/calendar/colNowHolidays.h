/*
 * Add builds a holiday from a name and a date and appends it under sKey, returning append's
 * result.
 */
#pragma once

#include "KeyedCollection.h"
#include "clsNowHolidays.h"

// The holidays of the displayed month.
class colNowHolidays : public KeyedCollection<clsNowHolidays>
{
public:
    clsNowHolidays *Add(const QString &HolidayName, QDate HolidayDate, const QString &sKey)
    {
        return append({HolidayName, HolidayDate}, sKey);
    }
};
