#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>

struct MinuteRun;

// A recurring alert's repeat: from its first occurrence, every `count` units, for as long
// as an occurrence's minute is not past the end's minute. Monthly and yearly repeats keep
// the day of the month they started on where the month has it, else its last day.
struct RecurrenceRule {
    QDateTime start;
    QDateTime end;
    qint64 unitCode = 0; // 1 minutes .. 6 years
    qint64 count = 0;

    // A count below 1 or an unknown unit would never reach the end.
    bool isWalkable() const
    {
        return count >= 1 && unitCode >= 1 && unitCode <= 6 && start.isValid() && end.isValid();
    }
};

// The occurrences whose day lies in from..to, in the order the walk meets them.
// Jumps straight to the first one that can reach the range, so its cost follows what it
// returns, not the distance from the start.
QList<QDateTime> occurrencesBetween(const RecurrenceRule &rule, QDate from, QDate to);

// The minutes of `day` the repeat falls on, without making its occurrences one by one.
MinuteRun minutesOn(const RecurrenceRule &rule, QDate day);
