#pragma once

#include "RecurrenceWalk.h"
#include "store/RecurringOccurrences.h"
#include "store/StoredAlertRows.h"
#include "store/clsAlert.h"

#include <memory>
#include <optional>

// Stored rows as the calendar holds them. The callers file each alert under its key.

// A one-time alert; its Key is left for the caller to make.
std::shared_ptr<clsAlert> oneTimeAlert(const OneTimeAlertRow &row);
// One occurrence of a recurring alert, at a moment its repeat reaches.
std::shared_ptr<clsAlert> recurringOccurrence(const RecurringAlertRow &row,
                                              const QDateTime &occurrence);
// The repeat of a recurring row; none when its days or times cannot be read.
std::optional<RecurrenceRule> recurrenceOf(const RecurringAlertRow &row);

// A recurring row's occurrences over the days from..to, its repeat read once.
class RecurringRowOccurrences final : public RecurringOccurrences
{
public:
    RecurringRowOccurrences(RecurringAlertRow row, RecurrenceRule rule, QDate from, QDate to);

    const QString &title() const override { return m_row.AlertTitle; }
    int recNo() const override { return m_row.RecNo; }
    QDate firstDay() const override { return m_from; }
    QDate lastDay() const override { return m_to; }
    MinuteRun minutesOn(QDate day) const override;
    std::shared_ptr<clsAlert> occurrence(QDate day, int minute) const override;

private:
    RecurringAlertRow m_row;
    RecurrenceRule m_rule;
    QDate m_from;
    QDate m_to;
};
