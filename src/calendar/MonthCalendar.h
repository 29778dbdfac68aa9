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
    // Shows the month of `anchor`, anchored on it: its holidays (the rules read again for
    // another year) and its alerts. The editor's save and the manager end with this.
    void showMonthOf(QDate anchor);

    HolidayCalendar &holidays() { return m_holidays; }
    // The window caption of a month: "December 2026".
    static QString caption(int month, int year);
    const MonthModel &model() const { return m_model; }

signals:
    void populated();

private:
    // todayToGather: today on a fill anchored on today, else a null date.
    void addOneTimeAlert(const OneTimeAlertRow &row, QDate todayToGather);
    void addRecurringAlert(const RecurringAlertRow &row, QDate first, QDate last,
                           QDate todayToGather);
    void AddOccurrence(AlertDictionary &dictionary, const QDateTime &occurrence,
                       const RecurringAlertRow &row);
    void fillGrid();
    QString occurrenceKey(QDate date, const QString &timeAmPm, const QString &title) const;

    SharedState &m_state;
    HolidayCalendar m_holidays;
    MonthModel m_model;
    // The day of the displayed month a date falls on (outside it: below 1 or past its end).
    qint64 dayOfMonth(QDate date) const { return date.toJulianDay() - m_firstDay + 1; }

    qint64 m_firstDay = 0;
    std::array<QString, 32> m_dayTexts; // the date text of each day of the displayed month
};
