/*
 * Flattens every alert row in the store into one '|'-joined line of all its columns, in the order
 * the AlertDb returns them. Tests can then compare stored tables as plain string lists before and
 * after an operation.
 */
#pragma once

#include "store/AlertDb.h"

#include <QStringList>

// Every stored column of every alert, one line a row, so that a test compares whole rows.
inline QStringList storedOneTimeAlerts(const AlertDb &db)
{
    QStringList lines;
    // Dates are written in ISO form, Ignore as 0 or 1, and times as stored, so any change to any
    // column alters the line.
    for (const OneTimeAlertRow &r : db.allOneTimeAlerts())
        lines << QStringList{QString::number(r.RecNo),
                             r.AlertDate.toString(Qt::ISODate),
                             r.AlertTime,
                             r.AlertTitle,
                             r.AlertContent,
                             QString::number(int(r.Ignore))}
                     .join(QLatin1Char('|'));
    return lines;
}

// Same as above for recurring rows, with the end date, end time, frequency and interval in
// between.
inline QStringList storedRecurringAlerts(const AlertDb &db)
{
    QStringList lines;
    for (const RecurringAlertRow &r : db.allRecurringAlerts())
        lines << QStringList{QString::number(r.RecNo),
                             r.AlertDate.toString(Qt::ISODate),
                             r.AlertTime,
                             r.AlertEndDate.toString(Qt::ISODate),
                             r.AlertEndTime,
                             QString::number(r.AlertFrequency),
                             QString::number(r.AlertInterval),
                             r.AlertTitle,
                             r.AlertContent,
                             QString::number(int(r.Ignore))}
                     .join(QLatin1Char('|'));
    return lines;
}
