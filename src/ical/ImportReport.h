#pragma once

#include "ImportPlan.h"

#include <QJsonObject>
#include <QList>
#include <QString>

// What an import tells: one line per event (imported, imported with changes, skipped,
// refused, with the reason) and a summary, as text or as JSON for scripts.
namespace ImportReport {

// "imported", "imported with changes", "skipped" or "refused".
QString outcomeOf(const EventPlan &event);
// event 3 "Dentist" (3/3/2027 08:05 PM): imported with changes: the title was cut...
QString lineOf(const EventPlan &event);
// Imported 5 alerts from 6 events: 4 imported, 1 imported with changes, 1 skipped, 0 refused.
QString summary(const QList<EventPlan> &events, int stored);
QJsonObject json(const QString &file, const QList<EventPlan> &events, int stored);
// The question asked before anything is stored.
QString question(int alerts);

} // namespace ImportReport
