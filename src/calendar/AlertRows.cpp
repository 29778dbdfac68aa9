#include "AlertRows.h"

#include "store/AlertDb.h"
#include "store/DateText.h"

namespace {

// What both kinds of row give their alerts alike.
template <typename Row>
std::shared_ptr<clsAlert> alertOf(const Row &row, QDate date, const QString &time, bool multiAlert)
{
    auto alert = std::make_shared<clsAlert>();
    alert->AlertDate = date;
    alert->AlertTime = time;
    alert->AlertTitle = row.AlertTitle;
    alert->Ignore = row.Ignore;
    alert->Content = row.AlertContent;
    alert->RecNo = row.RecNo;
    alert->MultiAlert = multiAlert;
    return alert;
}

} // namespace

std::shared_ptr<clsAlert> oneTimeAlert(const OneTimeAlertRow &row)
{
    return alertOf(row, row.AlertDate, row.AlertTime, false);
}

std::shared_ptr<clsAlert> recurringOccurrence(const RecurringAlertRow &row,
                                              const QDateTime &occurrence)
{
    return alertOf(row, occurrence.date(), DateText::hourMinuteAmPm(occurrence.time()), true);
}

std::optional<RecurrenceRule> recurrenceOf(const RecurringAlertRow &row)
{
    const auto startTime = DateText::readTime(row.AlertTime);
    const auto endTime = DateText::readTime(row.AlertEndTime);
    if (!startTime || !endTime || !row.AlertDate.isValid() || !row.AlertEndDate.isValid())
        return std::nullopt;
    return RecurrenceRule{QDateTime(row.AlertDate, *startTime, Qt::UTC),
                          QDateTime(row.AlertEndDate, *endTime, Qt::UTC), row.AlertInterval,
                          row.AlertFrequency};
}
