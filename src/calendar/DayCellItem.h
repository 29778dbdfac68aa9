#pragma once

#include "store/AlertRecord.h"

#include <QString>
#include <optional>

class AlertDictionary;

// The alert behind a line of a day cell ("14:05 Dentist" in the cell of 3/5/2026), found
// among the month's alerts, as an existing row that a save changes. Nothing when no alert
// is filed under that line.
std::optional<AlertRecord> dayCellItem(const AlertDictionary &monthAlerts, const QString &cellTag,
                                       const QString &itemText);

// The key a day cell's line is filed under: the cell's date, its time as "HH:NN AMPM",
// and its title.
QString dayCellItemKey(const QString &cellTag, const QString &itemText);
