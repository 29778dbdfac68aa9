/*
 * Turns the store's alert and holiday rows into plain row structs, records into column lists for
 * inserts and updates, and rows into clsAlert objects. The reader templates work over both
 * QSqlQuery and SqliteRows through the textAt/numberAt overloads, so both statement readers share
 * one column mapping. The indices read here follow the column order of the SELECTs the *RowsQuery
 * functions build. Those SELECTs end with a space so a caller can append its WHERE. Reordering a
 * SELECT means reordering the indices that read it.
 */
#include "StoredAlertRows.h"

#include "AlertRecord.h"
#include "DateText.h"
#include "SqliteRows.h"
#include "clsAlert.h"

#include <QSqlQuery>
#include <QVariant>

namespace {

// A value of the current row, from either reader of the store's statements.
QString textAt(const QSqlQuery &q, int column)
{
    return q.value(column).toString();
}

QString textAt(const SqliteRows &rows, int column)
{
    return rows.text(column);
}

qint64 numberAt(const QSqlQuery &q, int column)
{
    return q.value(column).toLongLong();
}

qint64 numberAt(const SqliteRows &rows, int column)
{
    return rows.number(column);
}

// Stored dates are ISO text; anything after the day (a time part) is passed over.
template <typename Rows> QDate dateAt(const Rows &rows, int column)
{
    // An ISO day is ten characters (YYYY-MM-DD), so stored "YYYY-MM-DDThh:mm" is read as its day;
    // shorter text is passed whole to readIsoDate.
    return DateText::readIsoDate(QStringView(textAt(rows, column)).left(10));
}

// What both kinds of row give their alerts alike.
template <typename Row> std::shared_ptr<clsAlert> commonAlertOf(const Row &row, bool multiAlert)
{
    // Copies only the fields both row structs have, matched by name, which is why this is a
    // template. End, repeat and Key keep their defaults.
    auto alert = std::make_shared<clsAlert>();
    alert->AlertDate = row.AlertDate;
    alert->AlertTime = row.AlertTime;
    alert->AlertTitle = row.AlertTitle;
    alert->Ignore = row.Ignore;
    alert->Content = row.AlertContent;
    alert->RecNo = row.RecNo;
    alert->MultiAlert = multiAlert;
    return alert;
}

// The rows of either reader alike.
template <typename Rows> OneTimeAlertRow oneTimeRowFrom(const Rows &q)
{
    // Indices 0 to 5 follow oneTimeRowsQuery: RecNo, date, time, title, content, then Ignore.
    return {int(numberAt(q, 0)), dateAt(q, 1),    textAt(q, 2),
            textAt(q, 3),        textAt(q, 4),    q.value(5).toBool()};
}

template <typename Rows> RecurringAlertRow recurringRowFrom(const Rows &q)
{
    // Indices 0 to 9 follow recurringRowsQuery. Columns 5 and 6 are AlertFrequency and
    // AlertInterval, both read through numberAt.
    return {int(numberAt(q, 0)), dateAt(q, 1),    textAt(q, 2), dateAt(q, 3),
            textAt(q, 4),        numberAt(q, 5),  numberAt(q, 6), textAt(q, 7),
            textAt(q, 8),        q.value(9).toBool()};
}

} // namespace

QString oneTimeRowsQuery()
{
    return QStringLiteral(
        R"(SELECT RecNo, AlertDate, AlertTime, AlertTitle, AlertContent, "Ignore" FROM Alerts )");
}

QString recurringRowsQuery()
{
    return QStringLiteral(
        R"(SELECT RecNo, AlertDate, AlertTime, AlertEndDate, AlertEndTime, AlertFrequency,
       AlertInterval, AlertTitle, AlertContent, "Ignore" FROM MultiAlerts )");
}

QString holidayRowsQuery()
{
    return QStringLiteral("SELECT HolidayName, HolidayMonth, HolidayEvery, HolidayDay, "
                          "HolidayDayName FROM Holidays ");
}


OneTimeAlertRow oneTimeRowOf(const QSqlQuery &q)
{
    return oneTimeRowFrom(q);
}

OneTimeAlertRow oneTimeRowOf(const SqliteRows &rows)
{
    return oneTimeRowFrom(rows);
}

RecurringAlertRow recurringRowOf(const QSqlQuery &q)
{
    return recurringRowFrom(q);
}

RecurringAlertRow recurringRowOf(const SqliteRows &rows)
{
    return recurringRowFrom(rows);
}

HolidayRow holidayRowOf(const QSqlQuery &q)
{
    return {q.value(0).toString(), q.value(1).toFloat(), q.value(2).toFloat(), q.value(3).toFloat(),
            q.value(4).toString()};
}

StoredColumns storedColumnsOf(const AlertRecord &r, bool multiAlert)
{
    // Dates are written as ISO text, the form dateAt reads back.
    const QString date = r.AlertDate.toString(Qt::ISODate);
    // names and values are parallel lists: the value at each index belongs to the column named at
    // the same index.
    if (!multiAlert)
        return {QStringLiteral("Alerts"),
                {QStringLiteral("AlertDate"), QStringLiteral("AlertTime"),
                 QStringLiteral("AlertTitle"), QStringLiteral("AlertContent")},
                {date, r.AlertTime, r.AlertTitle, r.AlertContent}};
    return {QStringLiteral("MultiAlerts"),
            {QStringLiteral("AlertDate"), QStringLiteral("AlertEndDate"),
             QStringLiteral("AlertTime"), QStringLiteral("AlertEndTime"),
             QStringLiteral("AlertFrequency"), QStringLiteral("AlertInterval"),
             QStringLiteral("AlertTitle"), QStringLiteral("AlertContent")},
            {date, r.AlertEndDate.toString(Qt::ISODate), r.AlertTime, r.AlertEndTime,
             r.AlertFrequency, r.AlertInterval, r.AlertTitle, r.AlertContent}};
}

std::shared_ptr<clsAlert> alertOf(const OneTimeAlertRow &row)
{
    return commonAlertOf(row, false);
}

std::shared_ptr<clsAlert> occurrenceOf(const RecurringAlertRow &row, QDate date,
                                       const QString &time)
{
    auto alert = commonAlertOf(row, true);
    // Replaces the row's first date and time with the occurrence's; end and repeat stay at their
    // defaults.
    alert->AlertDate = date;
    alert->AlertTime = time;
    return alert;
}

std::shared_ptr<clsAlert> alertOf(const RecurringAlertRow &row)
{
    // Unlike occurrenceOf, this keeps the row's own first date and time and adds its end and
    // repeat.
    auto alert = commonAlertOf(row, true);
    alert->AlertEndDate = row.AlertEndDate;
    alert->AlertEndTime = row.AlertEndTime;
    alert->AlertInterval = row.AlertInterval;
    alert->AlertFrequency = row.AlertFrequency;
    return alert;
}
