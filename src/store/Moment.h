#pragma once

#include <QDateTime>

// A naive wall-clock moment: a date and a time of day with no time zone, kept in a
// QDateTime whose spec is UTC so that arithmetic never meets a daylight-saving gap.
inline QDateTime moment(QDate date, QTime time = QTime(0, 0))
{
    return QDateTime(date, time, Qt::UTC);
}

// The date type's origin: the value of an unset date.
inline QDate zeroDate()
{
    return QDate(1899, 12, 30);
}
