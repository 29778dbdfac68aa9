#include "AlertRows.h"

#include "store/DateText.h"
#include "store/StoredAlertRows.h"

std::shared_ptr<clsAlert> oneTimeAlert(const OneTimeAlertRow &row)
{
    return alertOf(row);
}

std::shared_ptr<clsAlert> recurringOccurrence(const RecurringAlertRow &row,
                                              const QDateTime &occurrence)
{
    return occurrenceOf(row, occurrence.date(), DateText::hourMinuteAmPm(occurrence.time()));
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
