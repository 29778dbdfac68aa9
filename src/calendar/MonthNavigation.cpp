#include "MonthNavigation.h"

#include "MonthCalendar.h"
#include "store/SharedState.h"

void MonthNavigation::stepCalendar(int ScrollMode, int step)
{
    const QDate before = m_state.DisplayedMonth.AnchorDate;
    if (!before.isValid())
        return;
    // Both keep the day where the target month has it, else take its last day: 31 January
    // goes to the end of February, and 29 February to the 28th in a common year.
    const bool byMonth = ScrollMode == ByMonth;
    const QDate D = byMonth ? before.addMonths(step) : before.addYears(step);
    // The rules carry their year: they are read again for every new year, which a step by
    // year always is.
    m_calendar.showMonthOf(D);
}

int MonthNavigation::scrollModeFor(const QString &entryText)
{
    return entryText == QLatin1String("By Month") ? ByMonth : ByYear;
}
