#pragma once

#include "calendar/MonthModel.h"

#include <QStringList>
#include <array>

struct SharedState;

using CellLines = std::array<QStringList, MonthModel::cellCount>;

// The plain month fill, the measure of MonthCalendar::PopulateTheCalendar: reads every
// stored alert, walks every recurring one step by step from its start to its end, and
// scans all of the month's occurrences for each day of the grid. Rebuilds MonthAlerts,
// and TodaysAlerts when DisplayedMonth is anchored on today, as the calendar does, and
// returns the lines of the 42 day cells.
CellLines referenceFill(SharedState &state);
