/*
 * Turns the option the user releases the mouse on into a kind tag, and on the clean-up button asks
 * once about that kind, deletes its expired alerts through the store, then refills the calendar
 * and the manager's list. Both methods share only the tag, so the question and the deletion always
 * name the kind last clicked. A failed deletion returns before any refill.
 */
#include "ExpiredAlertCleanUp.h"

#include "store/Clock.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"
#include "store/UserActionFailure.h"

ExpiredAlertCleanUp::ExpiredAlertCleanUp(SharedState &state,
                                         std::function<void()> populateTheCalendar,
                                         std::function<void()> refillList)
    : m_state(state), m_populateTheCalendar(std::move(populateTheCalendar)),
      m_refillList(std::move(refillList))
{
}

void ExpiredAlertCleanUp::opCleanUpAlertsMouseUp(int index)
{
    // Options run in reverse of their text: 2 is one-time, 0 recurring. An index outside 0–2
    // leaves the tag as it was.
    switch (index) {
    case 2: m_tag = QStringLiteral("One Time"); break;
    case 1: m_tag = QStringLiteral("Both"); break;
    case 0: m_tag = QStringLiteral("Recurring"); break;
    default: break;
    }
}

ExpiredAlertCleanUp::Result ExpiredAlertCleanUp::cmdCleanupClick()
{
    Result result;
    const auto answer = m_state.messageBoxes.show(
        QStringLiteral("Delete ") + m_tag + QStringLiteral(" Alerts That Have Expired?"),
        QStringLiteral("Alert Clean Up"), MessageBoxes::Icon::Question,
        MessageBoxes::Buttons::YesNo);
    if (answer == MessageBoxes::Answer::Yes) {
        // The tag becomes the store's two flags, one-time then recurring: "Both" sets both,
        // "Recurring" gives false and true.
        const bool both = m_tag == QLatin1String("Both");
        if (!attemptUserAction(
                m_state.messageBoxes, QStringLiteral("The expired alerts were not removed"),
                QStringLiteral("Expired Alerts Not Removed"), [&] {
                    // Today's date is the cutoff, so what is removed depends on the day the button
                    // is pressed.
                    result.removed = m_state.db.deleteExpiredAlerts(
                        both || m_tag == QLatin1String("One Time"),
                        both || m_tag == QLatin1String("Recurring"), m_state.clock.today());
                })) {
            // Returning here skips the calendar and list refills, which leaves the list as it was.
            result.outcome = Outcome::Failed;
            return result;
        }
        result.outcome = Outcome::Done;
        if (m_populateTheCalendar)
            m_populateTheCalendar();
        // Shown whether or not any row matched: the statements ran.
        m_state.messageBoxes.show(QStringLiteral("The Specified Expired Alerts Have Been Removed"),
                                  QStringLiteral("Maintenance Performed"),
                                  MessageBoxes::Icon::Information);
    }
    // Runs after Yes and after No alike, but not after a failure, which has already returned.
    if (m_refillList)
        m_refillList();
    return result;
}
