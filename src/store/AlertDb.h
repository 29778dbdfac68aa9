#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <stdexcept>

struct AlertRecord;

// A store that cannot be opened or used: the message names the file and says why.
class StoreError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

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
    qint64 AlertFrequency = 0;
    qint64 AlertInterval = 0;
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

// The one connection to the alert store, an SQLite file, and every statement on it.
// Every statement binds its values; nothing typed by a user is spliced into SQL text.
// Every write goes through here and is told of by alertsChanged(), so that whatever shows
// alerts refills on it.
class AlertDb : public QObject
{
    Q_OBJECT
public:
    // Opens the store at path, creating it (and its folder) with its tables and the
    // default holiday rules when the file does not exist. An existing file is used as
    // it is and never overwritten. Throws StoreError.
    explicit AlertDb(const QString &path);
    ~AlertDb() override;

    const QString &path() const { return m_path; }

    // One-time alerts dated from..to (whole days, both included), in the order stored.
    QList<OneTimeAlertRow> oneTimeAlertsBetween(QDate from, QDate to) const;
    // Recurring alerts whose first day is on or before `to` and whose last day is on or
    // after `from`: the only ones that can have an occurrence in that range.
    QList<RecurringAlertRow> recurringAlertsReaching(QDate from, QDate to) const;
    QList<RecurringAlertRow> allRecurringAlerts() const;
    QList<OneTimeAlertRow> allOneTimeAlerts() const;
    QList<HolidayRow> holidays() const;

    // Insert (ModifyMode 0) or update row RecNo of the record's table.
    void saveOneTimeAlert(const AlertRecord &record);
    void saveRecurringAlert(const AlertRecord &record);
    void deleteAlert(bool multiAlert, int recNo);

    // The default holiday rules a new store is created with.
    static QList<HolidayRow> defaultHolidays();

signals:
    // After every write of alerts that succeeded: an insert, an update, a delete.
    void alertsChanged();

private:
    QSqlDatabase connection() const;
    void create();
    void checkSchema();

    QString m_path;
    QString m_connectionName;
};
