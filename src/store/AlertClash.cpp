/*
 * Checks a candidate against the stored alerts, testing one-time clashes before recurring ones,
 * and returns the first rule broken.
 */
#include "AlertClash.h"

#include "AlertDb.h"

namespace AlertClash {

Rule find(const AlertDb &db, const Candidate &c)
{
    // The changed alert is excluded only from the table of its own kind. For example, one-time
    // RecNo 7 turning recurring excludes 7 from Alerts only.
    const int oneTimeSelf = c.changedMultiAlert ? 0 : c.changedRecNo;
    const int recurringSelf = c.changedMultiAlert ? c.changedRecNo : 0;
    if (c.MultiAlert) {
        if (db.hasOneTimeAlert(c.title, c.time, std::nullopt, oneTimeSelf))
            return Rule::OneTimeAtSameTime;
    } else if (db.hasOneTimeAlert(c.title, c.time, c.day, oneTimeSelf)) {
        return Rule::OneTimeAtSameDayAndTime;
    }
    if (db.hasRecurringAlert(c.title, recurringSelf))
        return Rule::RecurringOfSameTitle;
    return Rule::None;
}

} // namespace AlertClash
