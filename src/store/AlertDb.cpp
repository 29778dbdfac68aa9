#include "AlertDb.h"

#include "AlertRecord.h"
#include "DateText.h"
#include "SqliteRows.h"
#include "StoreCheck.h"
#include "StoreStatements.h"
#include "StoreVersions.h"
#include "StoredAlertRows.h"
#include "WriteTransaction.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <atomic>

using StoreStatements::hasRow;
using StoreStatements::rows;
using StoreStatements::run;
using StoreStatements::single;
using StoreStatements::write;

namespace {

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

QString nextConnectionName()
{
    static std::atomic<int> connections{0};
    return QStringLiteral("chimewell-%1").arg(++connections);
}

// The makers of a row, for either reader of the store's rows.
constexpr auto oneTimeRow = [](const auto &rows) { return oneTimeRowOf(rows); };
constexpr auto recurringRow = [](const auto &rows) { return recurringRowOf(rows); };

// Every row of a whole table, through SQLite's own statement: the listings, the export and
// the sync read every alert, and a QSqlQuery would copy each value on the way.
template <typename Make, typename Visit>
void eachWholeTableRow(const QSqlDatabase &db, const QString &path, const QString &sql, Make make,
                       const Visit &visit)
{
    SqliteRows rows(db, path, sql);
    while (rows.next())
        visit(make(rows));
}

const QString fileOptions =
    QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(AlertDb::busyTimeoutMs);

} // namespace

AlertDb::AlertDb() : m_connectionName(nextConnectionName()) {}

AlertDb::AlertDb(const QString &path, Access access, Check check)
    : m_path(QFileInfo(path).absoluteFilePath()), m_connectionName(nextConnectionName())
{
    if (access == Access::ReadWrite &&
        (StoreFile::isMissing(m_path) || StoreFile::holdsNothing(m_path)))
        create();
    StoreFile::checkExisting(m_path, access == Access::ReadWrite);
    open(fileUri(m_path, access), fileOptions);
    m_version = StoreCheck::checkOpened(connection(), m_path, check == Check::WholeFile);
    // A save that returned is on disk.
    QSqlQuery(connection()).exec(QStringLiteral("PRAGMA synchronous = FULL"));
    if (access == Access::ReadWrite && m_version < StoreVersions::current)
        migrate();
    m_identity = StoreFile::identityOf(m_path);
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
        throw StoreCheck::failureOf(db, m_path, db.lastError());
}

QString AlertDb::storeId() const
{
    return m_version >= 2 ? StoreVersions::storeId(connection()) : QString();
}

QString AlertDb::setting(const QString &name) const
{
    if (m_version < 2)
        return {};
    return single(connection(), m_path, QStringLiteral("SELECT Value FROM Settings WHERE Name = ?"),
                  {name})
        .toString();
}

void AlertDb::setSetting(const QString &name, const QString &value)
{
    WriteTransaction transaction(*this);
    run(connection(), m_path,
        QStringLiteral("INSERT OR REPLACE INTO Settings(Name, Value) VALUES(?, ?)"),
        {name, value});
    transaction.commit();
}

int AlertDb::writeNewAlert(const AlertRecord &record)
{
    AlertRecord inserted = record;
    inserted.ModifyMode = 0;
    writeAlert(inserted, inserted.MultiAlert);
    return single(connection(), m_path, QStringLiteral("SELECT last_insert_rowid()")).toInt();
}

int AlertDb::insertAlert(const AlertRecord &record, bool ignore)
{
    WriteTransaction transaction(*this);
    const int recNo = writeNewAlert(record);
    if (ignore)
        setIgnore(record.MultiAlert, recNo, true);
    tellChanged();
    transaction.commit();
    return recNo;
}

void AlertDb::setIgnore(bool multiAlert, int recNo, bool ignore)
{
    WriteTransaction transaction(*this);
    run(connection(), m_path,
        multiAlert ? QStringLiteral("UPDATE MultiAlerts SET \"Ignore\"=? WHERE RecNo=?")
                   : QStringLiteral("UPDATE Alerts SET \"Ignore\"=? WHERE RecNo=?"),
        {int(ignore), recNo});
    tellChanged();
    transaction.commit();
}

void AlertDb::forEachOneTimeAlert(const std::function<void(const OneTimeAlertRow &)> &visit) const
{
    eachWholeTableRow(connection(), m_path, oneTimeRowsQuery() + QStringLiteral("ORDER BY RecNo"),
                      oneTimeRow, visit);
}

void AlertDb::forEachRecurringAlert(
    const std::function<void(const RecurringAlertRow &)> &visit) const
{
    eachWholeTableRow(connection(), m_path, recurringRowsQuery() + QStringLiteral("ORDER BY RecNo"),
                      recurringRow, visit);
}

int AlertDb::busyTimeout() const
{
    return StoreCheck::busyWaitOf(connection());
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

bool AlertDb::fileReplaced() const
{
    const std::optional<StoreFile::Identity> there = StoreFile::identityOf(m_path);
    return m_identity && there && *there != *m_identity;
}

void AlertDb::reopen()
{
    AlertDb fresh(m_path, Access::ReadWrite, Check::WholeFile);
    const int busyWait = busyTimeout();
    // The fresh connection becomes this store's; the old one closes with `fresh`.
    std::swap(m_connectionName, fresh.m_connectionName);
    std::swap(m_identity, fresh.m_identity);
    m_version = fresh.m_version;
    setBusyTimeout(busyWait);
    emit alertsChanged();
}

QList<OneTimeAlertRow> AlertDb::oneTimeAlertsBetween(QDate from, QDate to) const
{
    const QString sql = oneTimeRowsQuery() +
                        QStringLiteral("WHERE AlertDate >= ? AND AlertDate < ? ORDER BY RecNo");
    return rows<OneTimeAlertRow>(connection(), m_path, sql, {isoDate(from), afterDay(to)},
                                 oneTimeRow);
}

QList<OneTimeAlertRow> AlertDb::allOneTimeAlerts() const
{
    const QString sql = oneTimeRowsQuery() + QStringLiteral("ORDER BY RecNo");
    return rows<OneTimeAlertRow>(connection(), m_path, sql, {}, oneTimeRow);
}

QList<RecurringAlertRow> AlertDb::recurringAlertsReaching(QDate from, QDate to) const
{
    // Ordered by the key's value (+RecNo), not by the key itself: ordering by the key makes
    // SQLite walk the whole table in key order instead of reading the rows the end-date
    // index finds.
    const QString sql = recurringRowsQuery() +
                        QStringLiteral("WHERE AlertEndDate >= ? AND AlertDate < ? ORDER BY +RecNo");
    return rows<RecurringAlertRow>(connection(), m_path, sql, {isoDate(from), afterDay(to)},
                                   recurringRow);
}

QList<RecurringAlertRow> AlertDb::allRecurringAlerts() const
{
    const QString sql = recurringRowsQuery() + QStringLiteral("ORDER BY RecNo");
    return rows<RecurringAlertRow>(connection(), m_path, sql, {}, recurringRow);
}

QList<HolidayRow> AlertDb::holidays() const
{
    return rows<HolidayRow>(connection(), m_path, holidayRowsQuery(), {}, holidayRowOf);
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

// An update of row RecNo (ModifyMode other than 0), or an insert of a new row, of the
// table of a kind.
void AlertDb::writeAlert(const AlertRecord &record, bool multiAlert)
{
    StoredColumns columns = storedColumnsOf(record, multiAlert);
    QString sql;
    if (record.ModifyMode != 0) {
        sql = QStringLiteral("UPDATE %1 SET %2=? WHERE RecNo=?")
                  .arg(columns.table, columns.names.join(QStringLiteral("=?, ")));
        columns.values.append(record.RecNo);
        throwIfNoRowChanged(write(connection(), m_path, sql, columns.values), record);
        return;
    }
    sql =
        QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
            .arg(columns.table, columns.names.join(QStringLiteral(", ")),
                 QStringList(columns.names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    write(connection(), m_path, sql, columns.values);
}

void AlertDb::saveOneTimeAlert(const AlertRecord &record)
{
    WriteTransaction transaction(*this);
    writeAlert(record, false);
    tellChanged();
    transaction.commit();
}

void AlertDb::saveRecurringAlert(const AlertRecord &record)
{
    WriteTransaction transaction(*this);
    writeAlert(record, true);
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
    const QString sql = oneTimeRowsQuery() + orderBy(column, descending);
    auto found = rows<OneTimeAlertRow>(connection(), m_path, sql, {}, oneTimeRow);
    if (column == SortColumn::AlertTime)
        sortByTimeOfDay(found, &OneTimeAlertRow::AlertTime, descending);
    return found;
}

QList<RecurringAlertRow> AlertDb::recurringAlertsSorted(SortColumn column, bool descending) const
{
    const QString sql = recurringRowsQuery() + orderBy(column, descending);
    auto found = rows<RecurringAlertRow>(connection(), m_path, sql, {}, recurringRow);
    if (column == SortColumn::AlertTime)
        sortByTimeOfDay(found, &RecurringAlertRow::AlertTime, descending);
    else if (column == SortColumn::AlertEndTime)
        sortByTimeOfDay(found, &RecurringAlertRow::AlertEndTime, descending);
    return found;
}

void AlertDb::forEachOneTimeAlertSorted(
    SortColumn column, bool descending,
    const std::function<void(const OneTimeAlertRow &)> &visit) const
{
    if (column != SortColumn::AlertDate && column != SortColumn::AlertTitle) {
        for (const OneTimeAlertRow &row : oneTimeAlertsSorted(column, descending))
            visit(row);
        return;
    }
    eachWholeTableRow(connection(), m_path, oneTimeRowsQuery() + orderBy(column, descending),
                      oneTimeRow, visit);
}

void AlertDb::forEachRecurringAlertSorted(
    SortColumn column, bool descending,
    const std::function<void(const RecurringAlertRow &)> &visit) const
{
    if (column == SortColumn::AlertTime || column == SortColumn::AlertEndTime) {
        for (const RecurringAlertRow &row : recurringAlertsSorted(column, descending))
            visit(row);
        return;
    }
    eachWholeTableRow(connection(), m_path, recurringRowsQuery() + orderBy(column, descending),
                      recurringRow, visit);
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
    const int recNo = writeNewAlert(record);
    // The calendar event it came from stays its own under its new kind and RecNo.
    if (m_version >= 5)
        run(connection(), m_path,
            QStringLiteral("UPDATE KeptEvents SET MultiAlert = ?, RecNo = ? "
                           "WHERE MultiAlert = ? AND RecNo = ?"),
            {int(record.MultiAlert), recNo, int(oldMultiAlert), oldRecNo});
    removeAlert(oldMultiAlert, oldRecNo);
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
        // A write never goes into a file that is no longer the store.
        if (const QString gone = fileGoneReason(); !gone.isEmpty()) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            refuseWriteToGoneFile(gone);
        }
        m_keptStatements = std::make_unique<StoreStatements::KeptStatements>(db);
    } else {
        write(db, m_path, QStringLiteral("SAVEPOINT ") + savepoint(m_writeDepth));
    }
    ++m_writeDepth;
    return m_changedInWrite;
}

void AlertDb::refuseWriteToGoneFile(const QString &gone)
{
    if (!fileReplaced())
        throw StoreError((gone + QStringLiteral(" Nothing was saved.")).toStdString());
    // What the user acted on was read from the old file: its row there may be another
    // alert here. The new file is shown first, and the user acts again on what it holds.
    try {
        reopen();
    } catch (const StoreError &e) {
        throw StoreError(
            (gone + QStringLiteral(" Nothing was saved. ") + QString::fromUtf8(e.what()))
                .toStdString());
    }
    throw StoreError((gone + QStringLiteral(" Chimewell now shows the alerts of the file there; "
                                            "nothing was saved, so please do it again."))
                         .toStdString());
}

void AlertDb::endWrite(bool commit, bool changedBefore)
{
    const int depth = --m_writeDepth;
    const QSqlDatabase db = connection();
    if (depth == 0)
        m_keptStatements.reset(); // none may still be running at the end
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
        write(db, m_path, end);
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
