#pragma once

#include "store/clsAlert.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

struct OneTimeAlertRow;
struct RecurringAlertRow;

// One row of the manager's list and the alert behind it.
struct ManagerRow {
    QString key;          // unique in the list: the alert key, or date and title (recurring)
    QString text;         // the first column: AlertDate as "MM/DD/YYYY"
    QString Tag;          // the alert key, under which MonthAlerts files the alert
    QStringList subItems; // the other columns, in column order
    int RecNo = 0;
    std::shared_ptr<clsAlert> alert; // none in a listed row
};

// The alert key of a stored alert: its date text, a blank, its stored time text, a blank
// and its title ("1/5/2005 08:00 PM Dentist"), as a stored alert's Key reads after a save.
QString managerAlertKey(QDate date, const QString &time, const QString &title);

// A row of the list as the window holds it, with its alert.
ManagerRow managerRowOf(const OneTimeAlertRow &row);
ManagerRow managerRowOf(const RecurringAlertRow &row);
// The same row's columns alone, as a listing on the terminal prints them.
ManagerRow listedRowOf(const OneTimeAlertRow &row);
ManagerRow listedRowOf(const RecurringAlertRow &row);
