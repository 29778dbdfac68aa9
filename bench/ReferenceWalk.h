#pragma once

#include "calendar/RecurrenceWalk.h"

// The plain walk: every step from the first occurrence to the end, one after the other,
// each computed from the one before. Slow on long repeats; kept as the measure of the
// jumping walk, which must give the same occurrences.
QList<QDateTime> referenceOccurrencesBetween(const RecurrenceRule &rule, QDate from, QDate to);
