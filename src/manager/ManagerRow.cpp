/*
 * Builds the manager's list rows from stored alert rows. columnsOf fills what both kinds share,
 * listedRowOf adds the row key and the recurring columns, and managerRowOf attaches the alert on
 * top of that.
 */
#include "ManagerRow.h"

#include "store/DateText.h"
#include "store/IntervalUnit.h"
#include "store/StoredAlertRows.h"

namespace {

// An invalid date gives empty text instead of being formatted. This unpadded form goes into keys;
// dayText's padded form goes into the first column.
QString dateText(QDate date)
{
    return date.isValid() ? DateText::dateText(date) : QString();
}

QString dayText(QDate date)
{
    return date.isValid() ? DateText::paddedDateText(date) : QString();
}

// What both kinds of row give their columns alike.
template <typename Row> ManagerRow columnsOf(const Row &row)
{
    ManagerRow out;
    out.RecNo = row.RecNo;
    out.Tag = managerAlertKey(row.AlertDate, row.AlertTime, row.AlertTitle);
    out.text = dayText(row.AlertDate);
    out.subItems = QStringList{row.AlertTime, row.AlertTitle};
    return out;
}

template <typename Row> ManagerRow withAlert(ManagerRow out, const Row &row)
{
    out.alert = alertOf(row);
    // The alert's Key is set to the row's Tag, so it matches the key MonthAlerts files it under.
    out.alert->Key = out.Tag;
    return out;
}

} // namespace

QString managerAlertKey(QDate date, const QString &time, const QString &title)
{
    const QString day = dateText(date);
    QString key;
    // The +2 is for the two blanks between the parts.
    key.reserve(day.size() + time.size() + title.size() + 2);
    key.append(day).append(QLatin1Char(' ')).append(time).append(QLatin1Char(' ')).append(title);
    return key;
}

ManagerRow listedRowOf(const OneTimeAlertRow &row)
{
    ManagerRow out = columnsOf(row);
    out.key = out.Tag;
    return out;
}

ManagerRow listedRowOf(const RecurringAlertRow &row)
{
    ManagerRow out = columnsOf(row);
    // Date and title only, without the time: "1/5/2005 Dentist".
    out.key = dateText(row.AlertDate) + QLatin1Char(' ') + row.AlertTitle;
    // Same order as recurringOnly: end date, end time, frequency, unit text, then the raw interval
    // code for the hidden column.
    out.subItems << dateText(row.AlertEndDate) << row.AlertEndTime
                 << QString::number(row.AlertFrequency)
                 << IntervalUnit(row.AlertInterval, QVariant(true))
                 << QString::number(row.AlertInterval);
    return out;
}

ManagerRow managerRowOf(const OneTimeAlertRow &row)
{
    return withAlert(listedRowOf(row), row);
}

ManagerRow managerRowOf(const RecurringAlertRow &row)
{
    return withAlert(listedRowOf(row), row);
}
