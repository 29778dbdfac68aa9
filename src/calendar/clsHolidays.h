#pragma once

#include <QString>

// One holiday rule, tagged with the year it is resolved for.
struct clsHolidays {
    QString HolidayName;
    float HolidayMonth = 0;
    float HolidayEvery = 0;
    float HolidayDay = 0;
    QString HolidayDayName;
    qint16 HolidayYear = 0;
};
