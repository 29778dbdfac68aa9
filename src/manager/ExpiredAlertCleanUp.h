#pragma once

#include "store/AlertDb.h"

#include <QString>
#include <functional>

struct SharedState;

// The manager's Maintenance frame: removes the one-time alerts dated before today, the
// recurring alerts that ended before today, or both, after one question.
class ExpiredAlertCleanUp
{
public:
    enum class Outcome { Declined, Done, Failed };
    struct Result {
        Outcome outcome = Outcome::Declined;
        AlertDb::ExpiredAlertsRemoved removed;
    };

    // populateTheCalendar refills the main window's grid after a clean-up; refillList
    // refills the manager's list that is shown, after either answer. Either may be empty.
    ExpiredAlertCleanUp(SharedState &state, std::function<void()> populateTheCalendar,
                        std::function<void()> refillList);

    // The Tag of cmdCleanup, the kind that is cleaned: "One Time" (at start), "Recurring"
    // or "Both".
    const QString &Tag() const { return m_tag; }

    // A mouse release on OpCleanUpAlerts(index): 2 "One Time", 0 "Recurring", 1 "Both".
    // Only this sets the kind; an option chosen with the keyboard leaves it as it was.
    void opCleanUpAlertsMouseUp(int index);

    // cmdCleanup ("Clear Expired"): asks, cleans on Yes, refills the list on either
    // answer. A store that fails in the clean-up is told in a box of its own: nothing is
    // removed, and the list stays as it was. Throws StoreError when a refill fails.
    Result cmdCleanupClick();

private:
    SharedState &m_state;
    std::function<void()> m_populateTheCalendar;
    std::function<void()> m_refillList;
    QString m_tag = QStringLiteral("One Time");
};
