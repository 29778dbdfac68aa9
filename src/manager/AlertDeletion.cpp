/*
 * Builds the delete questions from the copied alert and carries the delete out. run asks the store
 * to delete the row inside attemptUserAction, which shows a box and yields Failed when the store
 * fails. Otherwise the alert is dropped from TodaysAlerts and MonthAlerts, and a row that was
 * already gone is reported in a warning box.
 */
#include "AlertDeletion.h"

#include "store/AlertDb.h"
#include "store/AlertDictionary.h"
#include "store/DateText.h"
#include "store/MessageBoxes.h"
#include "store/SharedState.h"
#include "store/UserActionFailure.h"

namespace {

QString hourMinuteAmPm(const QString &time)
{
    // Reformats the held time, for example into "08:05 PM".
    return DateText::format(time, QStringLiteral("HH:NN AMPM"));
}

} // namespace

QString AlertDeletion::managerQuestion() const
{
    return QStringLiteral("Delete the ") + hourMinuteAmPm(AlertTime) + QLatin1Char(' ') +
           AlertTitle + QStringLiteral(" Alert?");
}

QString AlertDeletion::dayCellQuestion() const
{
    // The time goes in as held, unformatted.
    return QStringLiteral("Delete ") + AlertTitle + QStringLiteral(" for ") + AlertTime +
           QStringLiteral(" ?");
}

QString AlertDeletion::questionTitle()
{
    return QStringLiteral("Confirm Delete");
}

AlertDeletion::Outcome AlertDeletion::run(SharedState &state) const
{
    bool removed = false;
    if (!attemptUserAction(state.messageBoxes,
                           QStringLiteral("The %1 %2 Alert was not deleted")
                               .arg(hourMinuteAmPm(AlertTime), AlertTitle),
                           QStringLiteral("Alert Not Deleted"),
                           [&] { removed = state.db.deleteAlert(MultiAlert, RecNo); }))
        return Outcome::Failed;
    // Reached whether or not the row was found: either way it is no longer stored, so both lists
    // drop it.
    state.TodaysAlerts.removeAlert(MultiAlert, RecNo);
    state.MonthAlerts.removeAlert(MultiAlert, RecNo);
    if (!removed)
        state.messageBoxes.show(
            QStringLiteral("The %1 %2 Alert is no longer in the alert store: another program "
                           "has removed it.")
                .arg(hourMinuteAmPm(AlertTime), AlertTitle),
            QStringLiteral("Alert Already Removed"), MessageBoxes::Icon::Warning);
    // AlreadyGone still counts as done for the caller, which refills the lists as after a delete.
    return removed ? Outcome::Deleted : Outcome::AlreadyGone;
}
