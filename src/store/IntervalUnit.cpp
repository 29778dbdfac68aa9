/*
 * Maps a repeat-unit code to its letter or its label through one shared table.
 */
#include "IntervalUnit.h"

namespace {

struct Unit {
    const char *letter;
    const char *label;
};

constexpr Unit units[] = {{"n", "Minute(s)"}, {"h", "Hour(s)"},  {"d", "Day(s)"},
                          {"ww", "Week(s)"},  {"m", "Month(s)"}, {"yyyy", "Year(s)"}};

const Unit *unitOf(qint64 code)
{
    // Code 1 reads units[0], so the table's order must follow UnitCode. Any other code gives null,
    // and then an empty text.
    return code >= 1 && code <= 6 ? &units[code - 1] : nullptr;
}

} // namespace

QString IntervalUnit(qint64 code)
{
    const Unit *unit = unitOf(code);
    return unit ? QString::fromLatin1(unit->letter) : QString();
}

// The second argument only picks this overload and is never read.
QString IntervalUnit(qint64 code, const QVariant &)
{
    const Unit *unit = unitOf(code);
    return unit ? QString::fromLatin1(unit->label) : QString();
}
