#pragma once

#include "HolidayCalendar.h"
#include "MonthModel.h"

#include <QObject>

struct SharedState;
struct OneTimeAlertRow;
struct RecurringAlertRow;
class AlertDictionary;

// Fills the displayed month: the month's and today's alert occurrences, the holidays and
// the 42 day cells that the calendar window paints.
class MonthCalendar : public QObject
{
    Q_OBJECT
public:
    explicit MonthCalendar(SharedState &state, QObject *parent = nullptr);

    // Rebuilds MonthAlerts, TodaysAlerts (when the month is anchored on today) and the
    // grid for DisplayedMonth, then emits populated().
    void PopulateTheCalendar();
    // Brings the calendar back to today's month.
    void GoToNow();

    HolidayCalendar &holidays() { return m_holidays; }
    const MonthModel &model() const { return m_model; }

signals:
    void populated();

private:
    void addOneTimeAlert(const OneTimeAlertRow &row, bool anchoredOnToday);
    void addRecurringAlert(const RecurringAlertRow &row, bool anchoredOnToday);
    void AddOccurrence(AlertDictionary &dictionary, const QDateTime &occurrence,
                       const RecurringAlertRow &row);
    void fillGrid();

    SharedState &m_state;
    HolidayCalendar m_holidays;
    MonthModel m_model;
};
