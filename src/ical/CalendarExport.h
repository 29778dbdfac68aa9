#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

class AlertDb;
class QIODevice;
struct OneTimeAlertRow;
struct RecurringAlertRow;

// Alerts out as one iCalendar file (RFC 5545): one VEVENT per alert, at the wall time the
// alert keeps (floating), with a display alarm at its start unless it is never announced;
// an alert that keeps the calendar event it came from or went to writes that event instead,
// under its UID, patched where the alert changed (EventPatch).
namespace CalendarExport {

struct Result {
    int exported = 0;
    // One line for each alert that could not be written, and why.
    QStringList left;
};

// Writes the store's alerts to out, one row at a time: what it holds in memory does not
// grow with the store. now (local wall time, as the clock gives it) becomes every event's
// DTSTAMP. Throws StoreError when the store fails; write errors are the device's to tell.
Result write(const AlertDb &db, QIODevice &out, const QDateTime &now);

// Writes the file at path whole or not at all (a new file readable by its owner only).
// Returns why it could not be written, or empty text, with what was exported in *result.
QString writeFile(const AlertDb &db, const QString &path, const QDateTime &now, Result *result);

// The UID of an alert: its kind and RecNo with the store's own random id, so that two
// stores never share one.
QString uidOf(bool multiAlert, int recNo, const QString &storeId);

// The RRULE whose occurrences are the calendar's for a recurring alert (months and years
// that start on the 29th to 31st fall on the last day of shorter months); none, with why,
// when the row cannot be repeated.
struct Rule {
    QString rrule;
    QString whyNot;
};
Rule repeatRule(const RecurringAlertRow &row);

// One event as iCalendar text, under the UID given (stamp in UTC; lastModified, in UTC,
// written when it is valid); empty, with why in *whyNot, when the row cannot be written.
QByteArray oneTimeEvent(const OneTimeAlertRow &row, const QString &uid, const QDateTime &stamp,
                        QString *whyNot, const QDateTime &lastModified = {});
QByteArray recurringEvent(const RecurringAlertRow &row, const QString &uid, const QDateTime &stamp,
                          QString *whyNot, const QDateTime &lastModified = {});

// A calendar file around events written by the functions above.
QByteArray calendarOf(const QByteArray &events);

} // namespace CalendarExport
