#pragma once

#include <QDate>
#include <QString>

// One holiday of the resolved month, with its date.
struct clsNowHolidays {
    QString HolidayName;
    QDate HolidayDate;
};
