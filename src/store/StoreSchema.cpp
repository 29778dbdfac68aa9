/*
 * Builds a new store's tables and lists the columns that an opened store must have at each
 * version. build runs the version-1 statements, inserts AlertDb's default holidays through one
 * prepared statement, then calls StoreVersions::upgrade from version 1, so that a new store goes
 * through the same steps as a migrated one, and commits. requiredColumns follows those steps: each
 * version adds the tables its step creates, cumulatively.
 */
#include "StoreSchema.h"

#include "AlertDb.h"
#include "StoreVersions.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace StoreSchema {

namespace {

// Version 1's tables; the steps of StoreVersions add what later versions have.
const char *const schema[] = {
    R"(CREATE TABLE Alerts(
        RecNo INTEGER PRIMARY KEY AUTOINCREMENT,
        AlertDate TEXT NOT NULL,
        AlertTime TEXT NOT NULL,
        AlertTitle TEXT NOT NULL,
        AlertContent TEXT,
        "Ignore" INTEGER NOT NULL DEFAULT 0))",
    "CREATE INDEX AlertsByDate ON Alerts(AlertDate)",
    R"(CREATE TABLE MultiAlerts(
        RecNo INTEGER PRIMARY KEY AUTOINCREMENT,
        AlertDate TEXT NOT NULL,
        AlertTime TEXT NOT NULL,
        AlertEndDate TEXT NOT NULL,
        AlertEndTime TEXT NOT NULL,
        AlertFrequency INTEGER NOT NULL,
        AlertInterval INTEGER NOT NULL,
        AlertTitle TEXT NOT NULL,
        AlertContent TEXT,
        "Ignore" INTEGER NOT NULL DEFAULT 0))",
    "CREATE INDEX MultiAlertsByEnd ON MultiAlerts(AlertEndDate)",
    R"(CREATE TABLE Holidays(
        HolidayName TEXT NOT NULL PRIMARY KEY,
        HolidayMonth REAL NOT NULL,
        HolidayEvery REAL NOT NULL,
        HolidayDay REAL NOT NULL,
        HolidayDayName TEXT))",
};

} // namespace

QString build(QSqlDatabase db)
{
    QSqlQuery q(db);
    QString failure;
    // Everything runs in one transaction, so a build that is cut short leaves no tables behind.
    db.transaction();
    // Later statements still run after one fails; failure keeps the text of the most recent error.
    for (const char *statement : schema) {
        if (!q.exec(QString::fromLatin1(statement)))
            failure = q.lastError().text();
    }
    // The statement is prepared once and executed for each holiday; each exec uses the values
    // bound since the last one, in placeholder order.
    q.prepare(QStringLiteral("INSERT INTO Holidays(HolidayName, HolidayMonth, "
                             "HolidayEvery, HolidayDay, HolidayDayName) "
                             "VALUES(?, ?, ?, ?, ?)"));
    for (const HolidayRow &h : AlertDb::defaultHolidays()) {
        q.addBindValue(h.HolidayName);
        // The numbers are bound as doubles to match the REAL columns.
        q.addBindValue(double(h.HolidayMonth));
        q.addBindValue(double(h.HolidayEvery));
        q.addBindValue(double(h.HolidayDay));
        // A null QVariant stores NULL, so an empty day name is kept as NULL and not as ''.
        q.addBindValue(h.HolidayDayName.isEmpty() ? QVariant() : QVariant(h.HolidayDayName));
        if (!q.exec())
            failure = q.lastError().text();
    }
    if (const QString upgraded = StoreVersions::upgrade(db, 1); !upgraded.isEmpty())
        failure = upgraded;
    // An error from the commit is reported only when nothing failed before it.
    if (!db.commit() && failure.isEmpty())
        failure = db.lastError().text();
    return failure;
}

QList<QStringList> requiredColumns(int version)
{
    // Each inner list holds the table name first and its columns after it.
    QList<QStringList> needed = {
        {QStringLiteral("Alerts"), QStringLiteral("RecNo"), QStringLiteral("AlertDate"),
         QStringLiteral("AlertTime"), QStringLiteral("AlertTitle"), QStringLiteral("AlertContent"),
         QStringLiteral("Ignore")},
        {QStringLiteral("MultiAlerts"), QStringLiteral("RecNo"), QStringLiteral("AlertDate"),
         QStringLiteral("AlertTime"), QStringLiteral("AlertEndDate"),
         QStringLiteral("AlertEndTime"), QStringLiteral("AlertFrequency"),
         QStringLiteral("AlertInterval"), QStringLiteral("AlertTitle"),
         QStringLiteral("AlertContent"), QStringLiteral("Ignore")},
        {QStringLiteral("Holidays"), QStringLiteral("HolidayName"), QStringLiteral("HolidayMonth"),
         QStringLiteral("HolidayEvery"), QStringLiteral("HolidayDay"),
         QStringLiteral("HolidayDayName")},
    };
    // The checks are cumulative: version 4 needs seven tables (the first three, then Settings,
    // SyncItems, Announced and Snoozes), and version 5 adds KeptEvents.
    if (version >= 2)
        needed.append(
            {QStringLiteral("Settings"), QStringLiteral("Name"), QStringLiteral("Value")});
    if (version >= 3)
        needed.append({QStringLiteral("SyncItems"), QStringLiteral("FileName"),
                       QStringLiteral("Uid"), QStringLiteral("MultiAlert"), QStringLiteral("RecNo"),
                       QStringLiteral("FileHash"), QStringLiteral("FileSize"),
                       QStringLiteral("FileTime"), QStringLiteral("RowHash")});
    if (version >= 4) {
        needed.append({QStringLiteral("Announced"), QStringLiteral("MultiAlert"),
                       QStringLiteral("RecNo"), QStringLiteral("Due")});
        needed.append({QStringLiteral("Snoozes"), QStringLiteral("MultiAlert"),
                       QStringLiteral("RecNo"), QStringLiteral("Due"), QStringLiteral("Until"),
                       QStringLiteral("Shape")});
    }
    if (version >= 5)
        needed.append({QStringLiteral("KeptEvents"), QStringLiteral("MultiAlert"),
                       QStringLiteral("RecNo"), QStringLiteral("Uid"),
                       QStringLiteral("EventText")});
    return needed;
}

} // namespace StoreSchema
