#include "AlertRows.h"

#include "store/AlertDb.h"
#include "store/DateText.h"

std::shared_ptr<clsAlert> oneTimeAlert(const OneTimeAlertRow &row)
{
    auto alert = std::make_shared<clsAlert>();
    alert->AlertDate = row.AlertDate;
    alert->AlertTime = row.AlertTime;
    alert->AlertTitle = row.AlertTitle;
    alert->Ignore = row.Ignore;
    alert->Content = row.AlertContent;
    alert->RecNo = row.RecNo;
    alert->MultiAlert = false;
    return alert;
}

std::shared_ptr<clsAlert> recurringOccurrence(const RecurringAlertRow &row,
                                              const QDateTime &occurrence)
{
    auto alert = std::make_shared<clsAlert>();
    alert->AlertDate = occurrence.date();
    alert->AlertTime = DateText::hourMinuteAmPm(occurrence.time());
    alert->AlertTitle = row.AlertTitle;
    alert->Ignore = row.Ignore;
    alert->Content = row.AlertContent;
    alert->RecNo = row.RecNo;
    alert->MultiAlert = true;
    return alert;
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
