#pragma once

#include "store/StoredAlertRows.h"

// One holiday rule as stored, tagged with the year it is resolved for.
struct clsHolidays {
    HolidayRow rule;
    qint16 HolidayYear = 0;
};
