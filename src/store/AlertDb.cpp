#include "AlertDb.h"

#include "AlertRecord.h"
#include "DateText.h"
#include "PrivateFolder.h"
#include "StoreVersions.h"
#include "WriteTransaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <atomic>
#include <unistd.h>

namespace {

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

// A text just above every stored text of that day, time part included: the end of a range
// of days that ends on it. (The next day's text would not do for 31 December 9999.)
QString afterDay(QDate day)
{
    return isoDate(day) + QStringLiteral("\U0010FFFF");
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

// SQLite's primary result codes that say what went wrong with the file.
enum SqliteCode {
    sqlitePerm = 3,
    sqliteBusy = 5,
    sqliteLocked = 6,
    sqliteReadOnly = 8,
    sqliteIoErr = 10,
    sqliteCorrupt = 11,
    sqliteFull = 13,
    sqliteCantOpen = 14,
    sqliteAuth = 23,
    sqliteNotADb = 26,
};

// How long statements on db wait for another program's lock at the moment.
int busyWaitOf(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (db.isOpen() && q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next())
        return q.value(0).toInt();
    return AlertDb::busyTimeoutMs;
}

QString durationText(int ms)
{
    if (ms % 1000 != 0)
        return QStringLiteral("%1 milliseconds").arg(ms);
    return ms == 1000 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(ms / 1000);
}

// Why a statement on the store failed, in words that name the file and the real cause.
StoreError failureOf(const QSqlDatabase &db, const QString &path, const QSqlError &error)
{
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    const int code = error.nativeErrorCode().toInt() & 0xff;
    // A link at the journal's place is what a write that cannot open its journal meets.
    if (!path.isEmpty() && (code == sqliteCantOpen || code == sqliteIoErr ||
                            code == sqliteReadOnly || code == sqlitePerm)) {
        if (const QString link = StoreFile::companionLinkProblem(path); !link.isEmpty())
            return StoreError(link.toStdString());
    }
    QString text;
    switch (code) {
    case sqliteBusy:
    case sqliteLocked:
        text = QStringLiteral("The alert store %1 is in use by another program, which has kept "
                              "it locked for more than %2. Close that program or let it finish, "
                              "then try again.")
                   .arg(path, durationText(busyWaitOf(db)));
        break;
    case sqliteCorrupt:
    case sqliteNotADb:
        text = QStringLiteral("The alert store %1 cannot be used: the file is damaged (truncated "
                              "or corrupt: %2). It was left as it is.")
                   .arg(path, detail);
        break;
    case sqlitePerm:
    case sqliteAuth:
    case sqliteReadOnly:
        text = QStringLiteral("The alert store %1 cannot be written: %2.").arg(path, detail);
        break;
    case sqliteFull:
        text = QStringLiteral("The alert store %1 cannot be written: the disk is full.").arg(path);
        break;
    case sqliteIoErr:
    case sqliteCantOpen:
        text =
            QStringLiteral("The alert store %1 cannot be read or written: %2.").arg(path, detail);
        break;
    default: text = QStringLiteral("The alert store %1 failed: %2").arg(path, detail);
    }
    return StoreError(text.toStdString());
}

// Runs a prepared statement with its bound values, or reports why it failed.
QSqlQuery run(const QSqlDatabase &db, const QString &path, const QString &sql,
              const QVariantList &values)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw failureOf(db, path, q.lastError());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw failureOf(db, path, q.lastError());
    return q;
}

// The first column of a statement's first row.
QVariant single(const QSqlDatabase &db, const QString &path, const QString &sql,
                const QVariantList &values = {})
{
    QSqlQuery q = run(db, path, sql, values);
    if (!q.next() && q.lastError().isValid())
        throw failureOf(db, path, q.lastError());
    return q.value(0);
}

// Whether a statement finds a row.
bool hasRow(const QSqlDatabase &db, const QString &path, const QString &sql,
            const QVariantList &values)
{
    QSqlQuery q = run(db, path, sql, values);
    if (q.next())
        return true;
    if (q.lastError().isValid())
        throw failureOf(db, path, q.lastError());
    return false;
}

// The first damage that an integrity check lists, without the name of the database.
QString firstFinding(const QString &check)
{
    for (const QString &line : check.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("***")))
            return line.trimmed();
    }
    return check.trimmed();
}

// Every row of a statement, one at a time. A damaged page met on the way fails the
// statement: a list cut short there is never taken for the whole.
template <typename Make, typename Visit>
void eachRow(const QSqlDatabase &db, const QString &path, const QString &sql,
             const QVariantList &values, Make make, Visit visit)
{
    QSqlQuery q = run(db, path, sql, values);
    while (q.next())
        visit(make(q));
    if (q.lastError().isValid())
        throw failureOf(db, path, q.lastError());
}

template <typename Row, typename Make>
QList<Row> rows(const QSqlDatabase &db, const QString &path, const QString &sql,
                const QVariantList &values, Make make)
{
    QList<Row> out;
    eachRow(db, path, sql, values, make, [&out](Row row) { out.append(std::move(row)); });
    return out;
}

// Creates the tables and the default holiday rules on an open, empty database: version 1's,
// then every step to the current version, as an older store is migrated.
// Returns why it failed, or empty text.
QString buildSchema(QSqlDatabase db)
{
    QSqlQuery q(db);
    QString failure;
    db.transaction();
    for (const char *statement : schema) {
        if (!q.exec(QString::fromLatin1(statement)))
            failure = q.lastError().text();
    }
    q.prepare(QStringLiteral("INSERT INTO Holidays(HolidayName, HolidayMonth, "
                             "HolidayEvery, HolidayDay, HolidayDayName) "
                             "VALUES(?, ?, ?, ?, ?)"));
    for (const HolidayRow &h : AlertDb::defaultHolidays()) {
        q.addBindValue(h.HolidayName);
        q.addBindValue(double(h.HolidayMonth));
        q.addBindValue(double(h.HolidayEvery));
        q.addBindValue(double(h.HolidayDay));
        q.addBindValue(h.HolidayDayName.isEmpty() ? QVariant() : QVariant(h.HolidayDayName));
        if (!q.exec())
            failure = q.lastError().text();
    }
    if (const QString upgraded = StoreVersions::upgrade(db, 1); !upgraded.isEmpty())
        failure = upgraded;
    if (!db.commit() && failure.isEmpty())
        failure = db.lastError().text();
    return failure;
}

// The name SQLite opens a file by: a URI, so that a read-write open never creates a
// file that is not there.
QString fileUri(const QString &path, AlertDb::Access access)
{
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(access == AlertDb::Access::ReadOnly ? QStringLiteral("mode=ro")
                                                     : QStringLiteral("mode=rw"));
    return url.toString(QUrl::FullyEncoded);
}

QString nextConnectionName()
{
    static std::atomic<int> connections{0};
    return QStringLiteral("chimewell-%1").arg(++connections);
}

const QString fileOptions =
    QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(AlertDb::busyTimeoutMs);

} // namespace

AlertDb::AlertDb() : m_connectionName(nextConnectionName()) {}

AlertDb::AlertDb(const QString &path, Access access, Check check)
    : m_path(QFileInfo(path).absoluteFilePath()), m_connectionName(nextConnectionName())
{
    if (access == Access::ReadWrite && StoreFile::isMissing(m_path))
        create();
    else
        StoreFile::checkExisting(m_path, access == Access::ReadWrite);
    open(fileUri(m_path, access), fileOptions);
    checkStore(check);
    // A save that returned is on disk.
    QSqlQuery(connection()).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    if (access == Access::ReadWrite && m_version < StoreVersions::current)
        migrate();
    m_identity = StoreFile::identityOf(m_path);
}

std::unique_ptr<AlertDb> AlertDb::inMemory()
{
    std::unique_ptr<AlertDb> db(new AlertDb());
    db->open(QStringLiteral(":memory:"), QString());
    const QString failure = buildSchema(db->connection());
    if (!failure.isEmpty())
        throw StoreError(QStringLiteral("The alert store in memory cannot be made: %1")
                             .arg(failure)
                             .toStdString());
    db->m_version = StoreVersions::current;
    return db;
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

void AlertDb::open(const QString &databaseName, const QString &options)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    db.setDatabaseName(databaseName);
    db.setConnectOptions(options);
    if (!db.open())
        throw failureOf(db, m_path, db.lastError());
}

// Builds the new store beside its final name and moves it into place, so that an
// interrupted start never leaves a half-made file where the store belongs. Neither name
// is followed when it is a link.
void AlertDb::create()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    for (const QString &failure :
         {ensurePrivateFolder(folder), StoreFile::ownershipProblem(folder)})
        if (!failure.isEmpty())
            throw StoreError(failure.toStdString());

    const QString temp = m_path + QStringLiteral(".new");
    // Left by an interrupted start; a link there goes, its target stays as it is.
    ::unlink(QFile::encodeName(temp).constData());
    QString failure = StoreFile::createPrivateFile(temp);
    if (failure.isEmpty()) {
        const QString name = m_connectionName + QStringLiteral("-create");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(fileUri(temp, Access::ReadWrite));
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
            failure = db.open() ? buildSchema(db) : db.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (failure.isEmpty())
            failure = StoreFile::moveIntoPlace(temp, m_path);
        if (!failure.isEmpty())
            ::unlink(QFile::encodeName(temp).constData());
    }
    if (!failure.isEmpty())
        throw StoreError(QStringLiteral("The alert store %1 cannot be created: %2")
                             .arg(m_path, failure)
                             .toStdString());
}

// Refuses a store of a newer Chimewell, a damaged one and another program's database
// before anything is read from its tables or written to it.
void AlertDb::checkStore(Check check)
{
    const QSqlDatabase db = connection();
    const qint64 version = single(db, m_path, QStringLiteral("PRAGMA user_version")).toLongLong();
    if (version > StoreVersions::current)
        throw StoreError(QStringLiteral("The alert store %1 was made by a newer version of "
                                        "Chimewell (store version %2; this version reads "
                                        "version %3 and older). It was left as it is.")
                             .arg(m_path)
                             .arg(version)
                             .arg(StoreVersions::current)
                             .toStdString());
    m_version = int(version);
    if (check == Check::WholeFile) {
        const QString found = single(db, m_path, QStringLiteral("PRAGMA quick_check")).toString();
        if (found != QLatin1String("ok"))
            throw StoreError(QStringLiteral("The alert store %1 cannot be used: the file is "
                                            "damaged (%2). It was left as it is.")
                                 .arg(m_path, firstFinding(found))
                                 .toStdString());
    }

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
    if (m_version >= 2)
        needed.append(
            {QStringLiteral("Settings"), QStringLiteral("Name"), QStringLiteral("Value")});
    if (m_version >= 3)
        needed.append({QStringLiteral("SyncItems"), QStringLiteral("FileName"),
                       QStringLiteral("Uid"), QStringLiteral("MultiAlert"), QStringLiteral("RecNo"),
                       QStringLiteral("FileHash"), QStringLiteral("FileSize"),
                       QStringLiteral("FileTime"), QStringLiteral("RowHash")});
    for (const QStringList &table : needed) {
        QStringList columns;
        QSqlQuery q = run(db, m_path, QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                          {table.first()});
        while (q.next())
            columns.append(q.value(0).toString());
        const auto refuse = [this](const QString &what) {
            throw StoreError(QStringLiteral("The alert store %1 cannot be used: it is an SQLite "
                                            "database of another program (%2). It was left as "
                                            "it is.")
                                 .arg(m_path, what)
                                 .toStdString());
        };
        if (columns.isEmpty())
            refuse(QStringLiteral("it has no table %1").arg(table.first()));
        for (qsizetype i = 1; i < table.size(); ++i) {
            if (!columns.contains(table.at(i)))
                refuse(QStringLiteral("its table %1 has no column %2")
                           .arg(table.first(), table.at(i)));
        }
    }
}

// Brings an older store to the current version: a copy of the file is kept beside it
// first, then every step runs in one transaction, so that the store is either migrated
// whole or left as it was (and the copy removed).
void AlertDb::migrate()
{
    WriteTransaction transaction(*this);
    QString backup;
    try {
        // Another copy of the program may have migrated it while this one waited.
        const QSqlDatabase db = connection();
        const int version = single(db, m_path, QStringLiteral("PRAGMA user_version")).toInt();
        if (version < StoreVersions::current) {
            backup = StoreVersions::keepBackup(m_path, version);
            if (const QString failure = StoreVersions::upgrade(db, version); !failure.isEmpty())
                throw StoreError(QStringLiteral("The alert store %1 cannot be brought to store "
                                                "version %2: %3. It was left as it is.")
                                     .arg(m_path)
                                     .arg(StoreVersions::current)
                                     .arg(failure)
                                     .toStdString());
        }
        transaction.commit();
    } catch (const StoreError &) {
        if (!backup.isEmpty())
            QFile::remove(backup);
        throw;
    }
    m_version = StoreVersions::current;
}

QString AlertDb::storeId() const
{
    return m_version >= 2 ? StoreVersions::storeId(connection()) : QString();
}

int AlertDb::writeNewAlert(const AlertRecord &record)
{
    AlertRecord inserted = record;
    inserted.ModifyMode = 0;
    if (inserted.MultiAlert)
        writeRecurringAlert(inserted);
    else
        writeOneTimeAlert(inserted);
    return single(connection(), m_path, QStringLiteral("SELECT last_insert_rowid()")).toInt();
}

int AlertDb::insertAlert(const AlertRecord &record, bool ignore)
{
    WriteTransaction transaction(*this);
    const int recNo = writeNewAlert(record);
    if (ignore)
        run(connection(), m_path,
            record.MultiAlert ? QStringLiteral("UPDATE MultiAlerts SET \"Ignore\"=1 WHERE RecNo=?")
                              : QStringLiteral("UPDATE Alerts SET \"Ignore\"=1 WHERE RecNo=?"),
            {recNo});
    tellChanged();
    transaction.commit();
    return recNo;
}

void AlertDb::forEachOneTimeAlert(const std::function<void(const OneTimeAlertRow &)> &visit) const
{
    eachRow(connection(), m_path, QLatin1String(oneTimeColumns) + QStringLiteral("ORDER BY RecNo"),
            {}, oneTimeRow, visit);
}

void AlertDb::forEachRecurringAlert(
    const std::function<void(const RecurringAlertRow &)> &visit) const
{
    eachRow(connection(), m_path,
            QLatin1String(recurringColumns) + QStringLiteral("ORDER BY RecNo"), {}, recurringRow,
            visit);
}

int AlertDb::busyTimeout() const
{
    return busyWaitOf(connection());
}

void AlertDb::setBusyTimeout(int ms)
{
    QSqlQuery(connection()).exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

AlertDb::ShortBusyWait::ShortBusyWait(AlertDb &db, int ms) : m_db(db), m_restore(db.busyTimeout())
{
    m_db.setBusyTimeout(std::min(ms, m_restore));
}

AlertDb::ShortBusyWait::~ShortBusyWait()
{
    m_db.setBusyTimeout(m_restore);
}

qint64 AlertDb::dataVersion() const
{
    return single(connection(), m_path, QStringLiteral("PRAGMA data_version")).toLongLong();
}

QString AlertDb::fileGoneReason() const
{
    return m_identity ? StoreFile::whatBecameOf(m_path, *m_identity) : QString();
}

QList<OneTimeAlertRow> AlertDb::oneTimeAlertsBetween(QDate from, QDate to) const
{
    const QString sql = QLatin1String(oneTimeColumns) +
                        QStringLiteral("WHERE AlertDate >= ? AND AlertDate < ? ORDER BY RecNo");
    return rows<OneTimeAlertRow>(connection(), m_path, sql, {isoDate(from), afterDay(to)},
                                 oneTimeRow);
}

QList<OneTimeAlertRow> AlertDb::allOneTimeAlerts() const
{
    const QString sql = QLatin1String(oneTimeColumns) + QStringLiteral("ORDER BY RecNo");
    return rows<OneTimeAlertRow>(connection(), m_path, sql, {}, oneTimeRow);
}

QList<RecurringAlertRow> AlertDb::recurringAlertsReaching(QDate from, QDate to) const
{
    // Ordered by the key's value (+RecNo), not by the key itself: ordering by the key makes
    // SQLite walk the whole table in key order instead of reading the rows the end-date
    // index finds.
    const QString sql = QLatin1String(recurringColumns) +
                        QStringLiteral("WHERE AlertEndDate >= ? AND AlertDate < ? ORDER BY +RecNo");
    return rows<RecurringAlertRow>(connection(), m_path, sql, {isoDate(from), afterDay(to)},
                                   recurringRow);
}

QList<RecurringAlertRow> AlertDb::allRecurringAlerts() const
{
    const QString sql = QLatin1String(recurringColumns) + QStringLiteral("ORDER BY RecNo");
    return rows<RecurringAlertRow>(connection(), m_path, sql, {}, recurringRow);
}

QList<HolidayRow> AlertDb::holidays() const
{
    const QString sql = QStringLiteral(
        "SELECT HolidayName, HolidayMonth, HolidayEvery, HolidayDay, HolidayDayName FROM Holidays");
    return rows<HolidayRow>(connection(), m_path, sql, {}, [](const QSqlQuery &q) {
        return HolidayRow{q.value(0).toString(), q.value(1).toFloat(), q.value(2).toFloat(),
                          q.value(3).toFloat(), q.value(4).toString()};
    });
}

void AlertDb::throwIfNoRowChanged(qsizetype changed, const AlertRecord &r) const
{
    if (changed == 0)
        throw AlertGoneError(QStringLiteral("The alert \"%1\" is no longer in the alert store "
                                            "%2: another program removed it. The change was not "
                                            "saved.")
                                 .arg(r.AlertTitle, m_path)
                                 .toStdString());
}

void AlertDb::writeOneTimeAlert(const AlertRecord &r)
{
    const QVariant content = r.AlertContent;
    if (r.ModifyMode != 0)
        throwIfNoRowChanged(
            run(connection(), m_path,
                QStringLiteral("UPDATE Alerts SET AlertDate=?, AlertTime=?, AlertTitle=?, "
                               "AlertContent=? WHERE RecNo=?"),
                {isoDate(r.AlertDate), r.AlertTime, r.AlertTitle, content, r.RecNo})
                .numRowsAffected(),
            r);
    else
        run(connection(), m_path,
            QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, AlertContent) "
                           "VALUES(?, ?, ?, ?)"),
            {isoDate(r.AlertDate), r.AlertTime, r.AlertTitle, content});
}

void AlertDb::writeRecurringAlert(const AlertRecord &r)
{
    if (r.ModifyMode != 0)
        throwIfNoRowChanged(
            run(connection(), m_path,
                QStringLiteral("UPDATE MultiAlerts SET AlertDate=?, AlertEndDate=?, AlertTime=?, "
                               "AlertEndTime=?, AlertFrequency=?, AlertInterval=?, AlertTitle=?, "
                               "AlertContent=? WHERE RecNo=?"),
                {isoDate(r.AlertDate), isoDate(r.AlertEndDate), r.AlertTime, r.AlertEndTime,
                 int(r.AlertFrequency), r.AlertInterval, r.AlertTitle, r.AlertContent, r.RecNo})
                .numRowsAffected(),
            r);
    else
        run(connection(), m_path,
            QStringLiteral("INSERT INTO MultiAlerts(AlertDate, AlertEndDate, AlertTime, "
                           "AlertEndTime, AlertTitle, AlertContent, AlertFrequency, AlertInterval) "
                           "VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
            {isoDate(r.AlertDate), isoDate(r.AlertEndDate), r.AlertTime, r.AlertEndTime,
             r.AlertTitle, r.AlertContent, int(r.AlertFrequency), r.AlertInterval});
}

void AlertDb::saveOneTimeAlert(const AlertRecord &record)
{
    WriteTransaction transaction(*this);
    writeOneTimeAlert(record);
    tellChanged();
    transaction.commit();
}

void AlertDb::saveRecurringAlert(const AlertRecord &record)
{
    WriteTransaction transaction(*this);
    writeRecurringAlert(record);
    tellChanged();
    transaction.commit();
}

bool AlertDb::removeAlert(bool multiAlert, int recNo)
{
    return run(connection(), m_path,
               multiAlert ? QStringLiteral("DELETE FROM MultiAlerts WHERE RecNo=?")
                          : QStringLiteral("DELETE FROM Alerts WHERE RecNo=?"),
               {recNo})
               .numRowsAffected() > 0;
}

bool AlertDb::deleteAlert(bool multiAlert, int recNo)
{
    WriteTransaction transaction(*this);
    const bool removed = removeAlert(multiAlert, recNo);
    if (removed)
        tellChanged();
    transaction.commit();
    return removed;
}

namespace {

// The order clause of a manager's list. Titles compare without regard to case, as people
// read them; dates are ISO text, so their text order is their order in time. Times of day
// are text with AM or PM, whose text order is not their order in the day: they come in
// RecNo's order, and sortByTimeOfDay orders them.
QString orderBy(AlertDb::SortColumn column, bool descending)
{
    const QString direction = descending ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
    QString first;
    switch (column) {
    case AlertDb::SortColumn::AlertDate: first = QStringLiteral("AlertDate"); break;
    case AlertDb::SortColumn::AlertTitle:
        first = QStringLiteral("AlertTitle COLLATE NOCASE");
        break;
    case AlertDb::SortColumn::AlertEndDate: first = QStringLiteral("AlertEndDate"); break;
    case AlertDb::SortColumn::AlertTime:
    case AlertDb::SortColumn::AlertEndTime: break;
    }
    const QString byRecNo = QStringLiteral("RecNo") + direction;
    return QStringLiteral("ORDER BY ") +
           (first.isEmpty() ? byRecNo : first + direction + QStringLiteral(", ") + byRecNo);
}

// Orders rows, already in RecNo's order, by the time of day of a column: the order of
// equal times stays. A text that is no time comes before every time.
template <typename Row>
void sortByTimeOfDay(QList<Row> &rows, QString Row::*column, bool descending)
{
    const auto order = [column](const Row &row) {
        const auto time = DateText::readTime(row.*column);
        return time ? time->msecsSinceStartOfDay() : -1;
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const Row &a, const Row &b) {
        return descending ? order(b) < order(a) : order(a) < order(b);
    });
}

} // namespace

QList<OneTimeAlertRow> AlertDb::oneTimeAlertsSorted(SortColumn column, bool descending) const
{
    if (column == SortColumn::AlertEndDate || column == SortColumn::AlertEndTime)
        column = SortColumn::AlertDate;
    const QString sql = QLatin1String(oneTimeColumns) + orderBy(column, descending);
    auto found = rows<OneTimeAlertRow>(connection(), m_path, sql, {}, oneTimeRow);
    if (column == SortColumn::AlertTime)
        sortByTimeOfDay(found, &OneTimeAlertRow::AlertTime, descending);
    return found;
}

QList<RecurringAlertRow> AlertDb::recurringAlertsSorted(SortColumn column, bool descending) const
{
    const QString sql = QLatin1String(recurringColumns) + orderBy(column, descending);
    auto found = rows<RecurringAlertRow>(connection(), m_path, sql, {}, recurringRow);
    if (column == SortColumn::AlertTime)
        sortByTimeOfDay(found, &RecurringAlertRow::AlertTime, descending);
    else if (column == SortColumn::AlertEndTime)
        sortByTimeOfDay(found, &RecurringAlertRow::AlertEndTime, descending);
    return found;
}

AlertDb::ExpiredAlertsRemoved AlertDb::deleteExpiredAlerts(bool oneTime, bool recurring,
                                                           QDate today)
{
    WriteTransaction transaction(*this);
    const QSqlDatabase db = connection();
    ExpiredAlertsRemoved removed;
    // date() is null for a text that is not a date, and null is never "before".
    if (oneTime)
        removed.oneTime =
            run(db, m_path, QStringLiteral("DELETE FROM Alerts WHERE date(AlertDate) < ?"),
                {isoDate(today)})
                .numRowsAffected();
    if (recurring)
        removed.recurring =
            run(db, m_path, QStringLiteral("DELETE FROM MultiAlerts WHERE date(AlertEndDate) < ?"),
                {isoDate(today)})
                .numRowsAffected();
    if (removed.oneTime + removed.recurring > 0)
        tellChanged();
    transaction.commit();
    return removed;
}

bool AlertDb::hasOneTimeAlert(const QString &title, const QString &time, std::optional<QDate> day,
                              int except) const
{
    // Titles compared as the title index holds them, so that the check looks them up there.
    QString sql = QStringLiteral("SELECT 1 FROM Alerts WHERE %1 = ? AND AlertTime = ? AND "
                                 "RecNo <> ? ")
                      .arg(StoreVersions::trimmedTitle());
    QVariantList values{title, time, except};
    if (day) {
        sql += QStringLiteral("AND AlertDate >= ? AND AlertDate < ? ");
        values << isoDate(*day) << afterDay(*day);
    }
    return hasRow(connection(), m_path, sql + QStringLiteral("LIMIT 1"), values);
}

bool AlertDb::hasRecurringAlert(const QString &title, int except) const
{
    return hasRow(connection(), m_path,
                  QStringLiteral("SELECT 1 FROM MultiAlerts WHERE %1 = ? AND RecNo <> ? LIMIT 1")
                      .arg(StoreVersions::trimmedTitle()),
                  {title, except});
}

void AlertDb::replaceAlert(bool oldMultiAlert, int oldRecNo, const AlertRecord &record)
{
    WriteTransaction transaction(*this);
    removeAlert(oldMultiAlert, oldRecNo);
    writeNewAlert(record);
    tellChanged();
    transaction.commit();
}

namespace {

// The savepoint of the transaction opened at `depth` inside the outermost one.
QString savepoint(int depth)
{
    return QStringLiteral("write%1").arg(depth);
}

} // namespace

bool AlertDb::beginWrite()
{
    const QSqlDatabase db = connection();
    if (m_writeDepth == 0) {
        run(db, m_path, QStringLiteral("BEGIN IMMEDIATE"), {});
        m_changedInWrite = false;
    } else {
        run(db, m_path, QStringLiteral("SAVEPOINT ") + savepoint(m_writeDepth), {});
    }
    ++m_writeDepth;
    return m_changedInWrite;
}

void AlertDb::endWrite(bool commit, bool changedBefore)
{
    const int depth = --m_writeDepth;
    const QSqlDatabase db = connection();
    const QString end =
        depth > 0 ? QStringLiteral("RELEASE ") + savepoint(depth) : QStringLiteral("COMMIT");
    const auto takeBack = [&] {
        if (depth > 0) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK TO ") + savepoint(depth));
            QSqlQuery(db).exec(end);
        } else {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        }
        m_changedInWrite = changedBefore;
    };
    if (!commit) {
        takeBack();
        return;
    }
    try {
        run(db, m_path, end, {});
    } catch (const StoreError &) {
        takeBack();
        throw;
    }
    if (depth == 0 && std::exchange(m_changedInWrite, false))
        emit alertsChanged();
}

void AlertDb::tellChanged()
{
    m_changedInWrite = true;
}
