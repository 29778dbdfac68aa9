#include "AlertDb.h"

#include "AlertRecord.h"
#include "PrivateFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <atomic>
#include <sys/stat.h>

namespace {

constexpr int schemaVersion = 1;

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

const char *const oneTimeColumns =
    R"(SELECT RecNo, AlertDate, AlertTime, AlertTitle, AlertContent, "Ignore" FROM Alerts )";
const char *const recurringColumns =
    R"(SELECT RecNo, AlertDate, AlertTime, AlertEndDate, AlertEndTime, AlertFrequency,
       AlertInterval, AlertTitle, AlertContent, "Ignore" FROM MultiAlerts )";

QString isoDate(QDate date)
{
    return date.toString(Qt::ISODate);
}

// Stored dates are ISO text; anything after the day (a time part) is passed over.
QDate storedDate(const QVariant &value)
{
    return QDate::fromString(value.toString().left(10), Qt::ISODate);
}

OneTimeAlertRow oneTimeRow(const QSqlQuery &q)
{
    return {q.value(0).toInt(),    storedDate(q.value(1)), q.value(2).toString(),
            q.value(3).toString(), q.value(4).toString(),  q.value(5).toBool()};
}

RecurringAlertRow recurringRow(const QSqlQuery &q)
{
    return {q.value(0).toInt(),      storedDate(q.value(1)), q.value(2).toString(),
            storedDate(q.value(3)),  q.value(4).toString(),  q.value(5).toLongLong(),
            q.value(6).toLongLong(), q.value(7).toString(),  q.value(8).toString(),
            q.value(9).toBool()};
}

bool isSqliteFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

AlertDb::AlertDb(const QString &path) : m_path(QFileInfo(path).absoluteFilePath())
{
    static std::atomic<int> connections{0};
    m_connectionName = QStringLiteral("chimewell-%1").arg(++connections);

    const QFileInfo info(m_path);
    if (info.exists() && !info.isFile())
        throw StoreError(
            QStringLiteral("The alert store %1 is not a file.").arg(m_path).toStdString());
    if (!info.exists())
        create();
    else if (!isSqliteFile(m_path))
        throw StoreError(QStringLiteral("The alert store %1 cannot be used: it is not a Chimewell "
                                        "database (damaged or of another program). It was left as "
                                        "it is.")
                             .arg(m_path)
                             .toStdString());

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(m_path);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        throw StoreError(QStringLiteral("The alert store %1 cannot be opened: %2")
                             .arg(m_path, db.lastError().text())
                             .toStdString());
    checkSchema();
    // A save that returned is on disk.
    QSqlQuery(db).exec(QStringLiteral("PRAGMA synchronous = FULL"));
}

AlertDb::~AlertDb()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

QSqlDatabase AlertDb::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

// Builds the new store beside its final name and moves it into place, so that an
// interrupted start never leaves a half-made file where the store belongs.
void AlertDb::create()
{
    const QFileInfo info(m_path);
    const QString folder = info.absolutePath();
    if (!ensurePrivateFolder(folder))
        throw StoreError(
            QStringLiteral("The data folder %1 cannot be created.").arg(folder).toStdString());

    const QString temp = m_path + QStringLiteral(".new");
    QFile::remove(temp);
    const QString name = m_connectionName + QStringLiteral("-create");
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(temp);
        if (!db.open()) {
            failure = db.lastError().text();
        } else {
            QSqlQuery q(db);
            db.transaction();
            for (const char *statement : schema) {
                if (!q.exec(QString::fromLatin1(statement)))
                    failure = q.lastError().text();
            }
            q.prepare(QStringLiteral("INSERT INTO Holidays(HolidayName, HolidayMonth, "
                                     "HolidayEvery, HolidayDay, HolidayDayName) "
                                     "VALUES(?, ?, ?, ?, ?)"));
            for (const HolidayRow &h : defaultHolidays()) {
                q.addBindValue(h.HolidayName);
                q.addBindValue(double(h.HolidayMonth));
                q.addBindValue(double(h.HolidayEvery));
                q.addBindValue(double(h.HolidayDay));
                q.addBindValue(h.HolidayDayName.isEmpty() ? QVariant()
                                                          : QVariant(h.HolidayDayName));
                if (!q.exec())
                    failure = q.lastError().text();
            }
            if (!q.exec(QStringLiteral("PRAGMA user_version = %1").arg(schemaVersion)))
                failure = q.lastError().text();
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    ::chmod(QFile::encodeName(temp).constData(), 0600);
    if (failure.isEmpty() && !QFile::rename(temp, m_path))
        failure = QStringLiteral("the file cannot be written");
    if (!failure.isEmpty()) {
        QFile::remove(temp);
        throw StoreError(QStringLiteral("The alert store %1 cannot be created: %2")
                             .arg(m_path, failure)
                             .toStdString());
    }
}

void AlertDb::checkSchema()
{
    const QStringList needed[] = {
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
    const QSqlDatabase db = connection();
    for (const QStringList &table : needed) {
        const QSqlRecord columns = db.record(table.first());
        for (qsizetype i = 1; i < table.size(); ++i) {
            if (columns.indexOf(table.at(i)) < 0)
                throw StoreError(
                    QStringLiteral("The alert store %1 cannot be used: it is not a Chimewell "
                                   "database (table %2 lacks column %3). It was left as it is.")
                        .arg(m_path, table.first(), table.at(i))
                        .toStdString());
        }
    }
}

namespace {

// Runs a prepared statement with its bound values, or reports why it failed.
QSqlQuery run(const QSqlDatabase &db, const QString &path, const QString &sql,
              const QVariantList &values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw StoreError(QStringLiteral("The alert store %1 failed: %2")
                             .arg(path, q.lastError().text())
                             .toStdString());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw StoreError(QStringLiteral("The alert store %1 failed: %2")
                             .arg(path, q.lastError().text())
                             .toStdString());
    return q;
}

template <typename Row, typename Make> QList<Row> rows(QSqlQuery q, Make make)
{
    QList<Row> out;
    while (q.next())
        out.append(make(q));
    return out;
}

} // namespace

QList<OneTimeAlertRow> AlertDb::oneTimeAlertsBetween(QDate from, QDate to) const
{
    const QString sql = QLatin1String(oneTimeColumns) +
                        QStringLiteral("WHERE AlertDate >= ? AND AlertDate < ? ORDER BY RecNo");
    return rows<OneTimeAlertRow>(
        run(connection(), m_path, sql, {isoDate(from), isoDate(to.addDays(1))}), oneTimeRow);
}

QList<OneTimeAlertRow> AlertDb::allOneTimeAlerts() const
{
    const QString sql = QLatin1String(oneTimeColumns) + QStringLiteral("ORDER BY RecNo");
    return rows<OneTimeAlertRow>(run(connection(), m_path, sql, {}), oneTimeRow);
}

QList<RecurringAlertRow> AlertDb::recurringAlertsReaching(QDate from, QDate to) const
{
    // Ordered by the key's value (+RecNo), not by the key itself: ordering by the key makes
    // SQLite walk the whole table in key order instead of reading the rows the end-date
    // index finds.
    const QString sql = QLatin1String(recurringColumns) +
                        QStringLiteral("WHERE AlertEndDate >= ? AND AlertDate < ? ORDER BY +RecNo");
    return rows<RecurringAlertRow>(
        run(connection(), m_path, sql, {isoDate(from), isoDate(to.addDays(1))}), recurringRow);
}

QList<RecurringAlertRow> AlertDb::allRecurringAlerts() const
{
    const QString sql = QLatin1String(recurringColumns) + QStringLiteral("ORDER BY RecNo");
    return rows<RecurringAlertRow>(run(connection(), m_path, sql, {}), recurringRow);
}

QList<HolidayRow> AlertDb::holidays() const
{
    const QString sql = QStringLiteral(
        "SELECT HolidayName, HolidayMonth, HolidayEvery, HolidayDay, HolidayDayName FROM Holidays");
    return rows<HolidayRow>(run(connection(), m_path, sql, {}), [](const QSqlQuery &q) {
        return HolidayRow{q.value(0).toString(), q.value(1).toFloat(), q.value(2).toFloat(),
                          q.value(3).toFloat(), q.value(4).toString()};
    });
}

void AlertDb::saveOneTimeAlert(const AlertRecord &r)
{
    const QVariant content = r.AlertContent;
    if (r.ModifyMode != 0)
        run(connection(), m_path,
            QStringLiteral("UPDATE Alerts SET AlertDate=?, AlertTime=?, AlertTitle=?, "
                           "AlertContent=? WHERE RecNo=?"),
            {isoDate(r.AlertDate), r.AlertTime, r.AlertTitle, content, r.RecNo});
    else
        run(connection(), m_path,
            QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, AlertContent) "
                           "VALUES(?, ?, ?, ?)"),
            {isoDate(r.AlertDate), r.AlertTime, r.AlertTitle, content});
    emit alertsChanged();
}

void AlertDb::saveRecurringAlert(const AlertRecord &r)
{
    if (r.ModifyMode != 0)
        run(connection(), m_path,
            QStringLiteral("UPDATE MultiAlerts SET AlertDate=?, AlertEndDate=?, AlertTime=?, "
                           "AlertEndTime=?, AlertFrequency=?, AlertInterval=?, AlertTitle=?, "
                           "AlertContent=? WHERE RecNo=?"),
            {isoDate(r.AlertDate), isoDate(r.AlertEndDate), r.AlertTime, r.AlertEndTime,
             int(r.AlertFrequency), r.AlertInterval, r.AlertTitle, r.AlertContent, r.RecNo});
    else
        run(connection(), m_path,
            QStringLiteral("INSERT INTO MultiAlerts(AlertDate, AlertEndDate, AlertTime, "
                           "AlertEndTime, AlertTitle, AlertContent, AlertFrequency, AlertInterval) "
                           "VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
            {isoDate(r.AlertDate), isoDate(r.AlertEndDate), r.AlertTime, r.AlertEndTime,
             r.AlertTitle, r.AlertContent, int(r.AlertFrequency), r.AlertInterval});
    emit alertsChanged();
}

void AlertDb::deleteAlert(bool multiAlert, int recNo)
{
    run(connection(), m_path,
        multiAlert ? QStringLiteral("DELETE FROM MultiAlerts WHERE RecNo=?")
                   : QStringLiteral("DELETE FROM Alerts WHERE RecNo=?"),
        {recNo});
    emit alertsChanged();
}
