#pragma once

#include <QtGlobal>

// The type of a recurring alert's repeat wherever it is held, stored (INTEGER) or in
// memory: AlertInterval, the unit code (1 minute .. 6 year), and AlertFrequency, the count
// of units.
using RepeatNumber = qint64;
