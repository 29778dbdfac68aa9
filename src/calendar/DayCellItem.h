#pragma once

#include <QString>

struct SharedState;

// Finds the alert behind a line of a day cell ("14:05 Dentist" in the cell of 3/5/2026)
// among the month's alerts and makes it the current alert. Returns false, leaving the
// current alert as it was, when no alert is filed under that line.
bool loadDayCellItem(SharedState &state, const QString &cellTag, const QString &itemText);

// The key a day cell's line is filed under: the cell's date, its time as "HH:NN AMPM",
// and its title.
QString dayCellItemKey(const QString &cellTag, const QString &itemText);
