#pragma once

#include "RepeatNumber.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class QSqlQuery;
class SqliteRows;
struct AlertRecord;
struct clsAlert;

struct OneTimeAlertRow {
    int RecNo = 0;
    QDate AlertDate; // invalid when the stored text is not a date
    QString AlertTime;
    QString AlertTitle;
    QString AlertContent;
    bool Ignore = false;
};

struct RecurringAlertRow {
    int RecNo = 0;
    QDate AlertDate;
    QString AlertTime;
    QDate AlertEndDate;
    QString AlertEndTime;
    RepeatNumber AlertFrequency = 0;
    RepeatNumber AlertInterval = 0;
    QString AlertTitle;
    QString AlertContent;
    bool Ignore = false;
};

struct HolidayRow {
    QString HolidayName;
    float HolidayMonth = 0;
    float HolidayEvery = 0;
    float HolidayDay = 0;
    QString HolidayDayName;
};

// The one conversion between an alert's stored row and its records: what a query reads
// into a row, what a record writes into its table, and the alert in memory of a row.

// The SELECT that the readers below take their columns from, ending before its WHERE.
QString oneTimeRowsQuery();
QString recurringRowsQuery();
QString holidayRowsQuery();
OneTimeAlertRow oneTimeRowOf(const QSqlQuery &query);
OneTimeAlertRow oneTimeRowOf(const SqliteRows &rows);
RecurringAlertRow recurringRowOf(const QSqlQuery &query);
RecurringAlertRow recurringRowOf(const SqliteRows &rows);
HolidayRow holidayRowOf(const QSqlQuery &query);

// The columns an insert or an update of the table of a kind sets from the record, and their
// values.
struct StoredColumns {
    QString table;
    QStringList names;
    QVariantList values;
};
StoredColumns storedColumnsOf(const AlertRecord &record, bool multiAlert);

// The alert in memory: the row's own date and time (a recurring alert's first), its end
// and its repeat.
std::shared_ptr<clsAlert> alertOf(const OneTimeAlertRow &row);
std::shared_ptr<clsAlert> alertOf(const RecurringAlertRow &row);
// One occurrence of a recurring alert as the calendar holds it: the row's alert on that day
// at that time, without its end or repeat.
std::shared_ptr<clsAlert> occurrenceOf(const RecurringAlertRow &row, QDate date,
                                       const QString &time);
