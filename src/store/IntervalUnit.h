#pragma once

#include <QString>
#include <QVariant>

// Repeat-unit codes of recurring alerts.
enum UnitCode : int { Minutes = 1, Hours = 2, Days = 3, Weeks = 4, Months = 5, Years = 6 };

// The unit letter of a code ("n", "h", "d", "ww", "m", "yyyy"); empty outside 1..6.
QString IntervalUnit(qint64 code);
// The label of a code ("Minute(s)" ... "Year(s)"), whatever the flag holds.
QString IntervalUnit(qint64 code, const QVariant &labelFlag);
