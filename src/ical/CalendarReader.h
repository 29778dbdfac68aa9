#pragma once

#include "ImportPlan.h"

#include <QByteArray>

// Reads a calendar file with libical, once CalendarTextCheck has found it within its
// limits, and works out what each of its events and to-dos (with a due time, loose ones
// without a calendar around them too) becomes. An alert falls due at the event's start plus its
// first display or sound alarm's trigger (at the start when it has none; an all-day event at 9:00
// AM), in local wall time. A repeat is checked against libical's own expansion of the event: where
// Chimewell's repeat gives the same minutes it is kept as one recurring alert; a finite repeat that
// differs becomes one-time alerts (at most maxOneTimeAlerts); any other is refused with the reason.
// libical is walked no further than it can go in time, and a rule it cannot expand in time is
// refused as such.
namespace CalendarReader {

constexpr int maxOneTimeAlerts = 200;
// Titles and texts longer than these are cut, and the cut is reported.
constexpr int titleLimit = 50;
constexpr int textLimit = 255;
// A summary longer than this is cut in the report (EventPlan::summary), which echoes it.
constexpr int reportedLimit = 80;

CalendarReading read(const QByteArray &bytes);

} // namespace CalendarReader
