#pragma once

#include "RecurrenceWalk.h"
#include "store/clsAlert.h"

#include <memory>
#include <optional>

struct OneTimeAlertRow;
struct RecurringAlertRow;

// Stored rows as the calendar holds them. The callers file each alert under its key.

// A one-time alert; its Key is left for the caller to make.
std::shared_ptr<clsAlert> oneTimeAlert(const OneTimeAlertRow &row);
// One occurrence of a recurring alert, at a moment its repeat reaches.
std::shared_ptr<clsAlert> recurringOccurrence(const RecurringAlertRow &row,
                                              const QDateTime &occurrence);
// The repeat of a recurring row; none when its days or times cannot be read.
std::optional<RecurrenceRule> recurrenceOf(const RecurringAlertRow &row);
