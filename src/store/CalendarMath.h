#pragma once

#include <QDateTime>
#include <QString>

// The calendar arithmetic recurring alerts rest on, on naive wall-clock moments.
namespace CalendarMath {

// Adds count units given by a unit letter ("n", "h", "d", "ww", "m", "yyyy"). Minutes
// to weeks are exact spans; months and years keep the day of the month where the target
// month has it and otherwise take its last day. An unknown letter or a count out of
// range gives an invalid moment.
QDateTime addUnits(const QDateTime &moment, const QString &unitLetter, qint64 count);

// Whole minutes since the start of the Julian day count, seconds dropped.
qint64 minuteValue(const QDateTime &moment);
// b's whole-minute value less a's.
inline qint64 minuteDifference(const QDateTime &a, const QDateTime &b)
{
    return minuteValue(b) - minuteValue(a);
}

} // namespace CalendarMath
