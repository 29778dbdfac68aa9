#pragma once

#include "calendar/RecurrenceWalk.h"

#include <functional>

// The plain walk: every step from the first occurrence to the end, one after the other,
// each computed from the one before. Slow on long repeats; kept as the measure of the
// jumping walk, which must give the same occurrences.
void referenceWalk(const RecurrenceRule &rule, const std::function<void(const QDateTime &)> &visit);

// The steps of the plain walk whose day lies in from..to.
QList<QDateTime> referenceOccurrencesBetween(const RecurrenceRule &rule, QDate from, QDate to);
