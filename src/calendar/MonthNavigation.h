#pragma once

#include <QString>

class MonthCalendar;
struct SharedState;

// The toolbar's Prev and Next: they move the displayed month one month or one year, load
// the holidays a change of year needs, and refill the calendar.
class MonthNavigation
{
public:
    // The values of ScrollMode: the month and year interval codes.
    static constexpr int ByMonth = 5;
    static constexpr int ByYear = 6;

    MonthNavigation(SharedState &state, MonthCalendar &calendar)
        : m_state(state), m_calendar(calendar)
    {
    }

    // Moves DisplayedMonth's anchor by `step` (-1 for Prev, +1 for Next) months when
    // ScrollMode is ByMonth, else by years, loads and resolves the holidays, and refills the
    // calendar. Does nothing before a month is shown.
    void stepCalendar(int ScrollMode, int step);

    // The ScrollMode a Scroll entry chooses: "By Month" steps by month, any other by year.
    static int scrollModeFor(const QString &entryText);

private:
    SharedState &m_state;
    MonthCalendar &m_calendar;
};
