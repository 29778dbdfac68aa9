#pragma once

#include <QDate>

// The month the calendar shows, and the date it was taken from.
struct DisplayedMonth {
    QDate AnchorDate;
    qint16 Month = 0; // 0 until first set: the calendar then shows nothing
    qint16 Year = 0;

    void setFrom(QDate date)
    {
        AnchorDate = date;
        Month = qint16(date.month());
        Year = qint16(date.year());
    }
};
