/*
 * Turns stored alert rows into calendar alerts. A one-time row maps to a single alert. A recurring
 * row gives a RecurrenceRule built from its start and end dates and times, read as UTC.
 * RecurringRowOccurrences keeps the row and its rule, walks the rule one day at a time, and builds
 * each occurrence's alert only when it is asked for.
 */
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
    // If any of the four parts cannot be read, there is no rule, and the fill skips the row
    // instead of walking it.
    if (!startTime || !endTime || !row.AlertDate.isValid() || !row.AlertEndDate.isValid())
        return std::nullopt;
    return RecurrenceRule{QDateTime(row.AlertDate, *startTime, Qt::UTC),
                          QDateTime(row.AlertEndDate, *endTime, Qt::UTC), row.AlertInterval,
                          row.AlertFrequency};
}

RecurringRowOccurrences::RecurringRowOccurrences(RecurringAlertRow row, RecurrenceRule rule,
                                                 QDate from, QDate to)
    : m_row(std::move(row)), m_rule(std::move(rule)), m_from(from), m_to(to)
{
}

MinuteRun RecurringRowOccurrences::minutesOn(QDate day) const
{
    // Days outside from..to give an empty run, so a row filed for today alone yields nothing on
    // the month's other days.
    return day < m_from || day > m_to ? MinuteRun{} : ::minutesOn(m_rule, day);
}

// minute counts from midnight: 605 gives 605 / 60 = 10 and 605 % 60 = 5, that is 10:05.
std::shared_ptr<clsAlert> RecurringRowOccurrences::occurrence(QDate day, int minute) const
{
    // The occurrence keeps the start's seconds, as the walk gives it.
    return recurringOccurrence(
        m_row,
        QDateTime(day, QTime(minute / 60, minute % 60, m_rule.start.time().second()), Qt::UTC));
}
