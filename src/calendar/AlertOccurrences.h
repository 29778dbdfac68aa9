#pragma once

#include "store/AnnouncementLedger.h"
#include "store/clsAlert.h"

#include <QDateTime>
#include <QList>
#include <memory>

class AlertDb;

// An occurrence and its alert as the calendar holds it (its key made).
struct AlertOccurrence {
    Occurrence occurrence;
    std::shared_ptr<clsAlert> alert;
};

// Every occurrence of an alert not marked Ignore whose minute lies in from..to (both
// included), oldest first; of one minute, one-time alerts before recurring ones, each kind in
// the order of RecNo. Throws StoreError.
QList<AlertOccurrence> occurrencesBetween(const AlertDb &db, const QDateTime &from,
                                          const QDateTime &to);

// The occurrence's alert as the store holds it now; null when its row is gone or no longer
// falls due in that minute. Throws StoreError.
std::shared_ptr<clsAlert> alertOfOccurrence(const AlertDb &db, const Occurrence &occurrence);
