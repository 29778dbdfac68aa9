#pragma once

#include "MonthModel.h"
#include "store/clsAlert.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <memory>

class AlertDb;

// A pending snooze and its alert as the store holds it now.
struct SnoozedAlert {
    std::shared_ptr<clsAlert> alert;
    QDateTime until;
};

// The pending snoozes whose new minute falls on first..last, earliest first; one whose alert
// no longer falls due in the minute it was put off from is left out. Throws StoreError.
QList<SnoozedAlert> snoozedAlertsBetween(AlertDb &db, QDate first, QDate last);

// Adds each snoozed alert's line ("10:40 Dentist (snoozed)") to the cell of its new day, at
// its new time among the day's sorted lines. firstCell is the cell of firstDay, the
// displayed month's first day.
void addSnoozedLines(MonthModel &model, int firstCell, QDate firstDay,
                     const QList<SnoozedAlert> &snoozed);
