#pragma once

#include "HolidayCalendar.h"
#include "MonthModel.h"
#include "SnoozedLines.h"
#include "store/AlertDb.h"
#include "store/DisplayedMonth.h"

#include <QObject>

struct SharedState;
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
    // Rebuilds TodaysAlerts, whichever month is shown, and then the month shown: after the
    // store changed, so that today's alerts are announced as they now stand.
    void refill();
    // Brings the calendar back to today's month; LastNowDate moves to now once it has.
    //
    // Each of these reads everything from the store before it changes anything: when the
    // store fails (StoreError), what was read before stays as it was.
    void GoToNow();
    // Shows the month of `anchor`, anchored on it: its holidays (the rules read again for
    // another year) and its alerts. The editor's save and the manager end with this.
    void showMonthOf(QDate anchor);

    // Whether the fills gather the month's own alerts: the calendar window wants them only
    // while it is shown, and a hidden one then holds no more than today's, whatever the
    // store holds. Without them a fill gathers today's alerts (when anchored on today), the
    // days and the holidays of the grid, and MonthAlerts stays empty. Wanted from the start.
    void setMonthAlertsWanted(bool wanted) { m_monthAlertsWanted = wanted; }
    // The month's alerts are wanted, but the last fill left them out: it has to run again.
    bool monthAlertsMissing() const { return m_monthAlertsWanted && m_monthAlertsLeftOut; }

    HolidayCalendar &holidays() { return m_holidays; }
    // The window caption of a month: "December 2026".
    static QString caption(int month, int year);
    const MonthModel &model() const { return m_model; }

signals:
    void populated();

private:
    // The stored alerts that can reach a month.
    struct MonthRows {
        QList<OneTimeAlertRow> oneTime;
        QList<RecurringAlertRow> recurring;
        QList<SnoozedAlert> snoozed; // shown at their new minute, with the month's alerts
    };
    // The rows a fill of the month needs: the month's, or today's alone when the month's
    // alerts are not wanted (none when the month is not anchored on today).
    MonthRows readMonth(const DisplayedMonth &month) const;
    // The fill of DisplayedMonth from its rows; it reads nothing.
    void fill(const MonthRows &rows);
    // todayToGather: today on a fill anchored on today, else a null date.
    void addOneTimeAlert(const OneTimeAlertRow &row, QDate todayToGather);
    // Files its repeat over from..to into MonthAlerts when its alerts are wanted, and over
    // today into TodaysAlerts when todayToGather is valid.
    void addRecurringAlert(const RecurringAlertRow &row, QDate from, QDate to, QDate todayToGather);
    void fillGrid();
    QString occurrenceKey(QDate date, const QString &timeAmPm, const QString &title) const;

    SharedState &m_state;
    HolidayCalendar m_holidays;
    MonthModel m_model;
    // The day of the displayed month a date falls on (outside it: below 1 or past its end).
    qint64 dayOfMonth(QDate date) const { return date.toJulianDay() - m_firstDay + 1; }

    bool m_monthAlertsWanted = true;
    bool m_monthAlertsLeftOut = false;
    qint64 m_firstDay = 0;
    std::array<QString, 32> m_dayTexts; // the date text of each day of the displayed month
};
