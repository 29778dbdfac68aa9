#pragma once

#include "StoreError.h"
#include "StoreFile.h"
#include "StoredAlertRows.h"

#include <QDate>
#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace StoreStatements {
class KeptStatements;
}

struct AlertRecord;

// The one connection to the alert store, an SQLite file, and every statement on it.
// Every statement binds its values; nothing typed by a user is spliced into SQL text.
// Every write goes through here, in a WriteTransaction (its own, or the caller's that it
// nests in), and is told of by alertsChanged(), so that whatever shows alerts refills on it.
class AlertDb : public QObject
{
    Q_OBJECT
public:
    enum class Access { ReadWrite, ReadOnly };
    // How long a statement waits for another program that holds the store locked, unless
    // set otherwise (setBusyTimeout).
    static constexpr int busyTimeoutMs = 5000;

    // How much of an existing file is looked at before it is used. Every open checks its
    // owner and permissions, its header, its store version and its tables; a damaged page
    // that a statement meets later is told as damage (StoreError) by SQLite's own checks.
    // WholeFile also reads every page first (SQLite's quick check), which costs in
    // proportion to the file: once, where the program starts and keeps the store open.
    enum class Check { Schema, WholeFile };

    // Opens the store at path. For ReadWrite, a missing file is created (and its folder,
    // private at every level) with its tables and the default holiday rules, and so is one
    // that holds nothing. Two programs that open a missing store at once both succeed, one
    // making it. Any other existing file is used as it is and never overwritten; one that
    // cannot be used is left untouched. A symbolic link at path is refused, never followed,
    // and so are a store and a folder that are not the user's own or that others may write.
    // Throws StoreError, whose message names the file and the cause.
    explicit AlertDb(const QString &path, Access access = Access::ReadWrite,
                     Check check = Check::Schema);
    // An empty store held in memory, with the default holiday rules: what a store that
    // does not exist yet reads as.
    static std::unique_ptr<AlertDb> inMemory();
    ~AlertDb() override;
    AlertDb(const AlertDb &) = delete;
    AlertDb &operator=(const AlertDb &) = delete;

    // Whether this opening made the store: Made where there was none, MadeAnew in place of
    // a file that held nothing (StoreFile::holdsNothing), left by a making cut short.
    enum class Making { Found, Made, MadeAnew };
    Making making() const { return m_making; }
    // The line that tells the user of a store made anew; empty otherwise.
    QString makingNote() const;

    // The store's file; empty for a store in memory.
    const QString &path() const { return m_path; }

    // The store's version (PRAGMA user_version). A store opened for writing is brought to
    // the current version as it opens (a copy of the older file kept beside it); one opened
    // read-only keeps its version.
    int storeVersion() const { return m_version; }
    // The store's own random id; empty on a version-1 store.
    QString storeId() const;

    // A setting of the program kept in the store by its name (the windows' sizes, for
    // instance); empty when it was never kept or the store is older than version 2.
    QString setting(const QString &name) const;
    // Keeps a setting, in a transaction of its own (or the caller's). Alerts are not
    // changed: alertsChanged() is not emitted. Throws StoreError.
    void setSetting(const QString &name, const QString &value);

    // How long statements wait for another program's lock before they fail, in milliseconds.
    int busyTimeout() const;
    void setBusyTimeout(int ms);
    // While it lives, statements wait at most ms (never longer than they did before): for
    // work that is tried again soon anyway and must not hold the program up long.
    class ShortBusyWait
    {
    public:
        ShortBusyWait(AlertDb &db, int ms);
        ~ShortBusyWait();
        ShortBusyWait(const ShortBusyWait &) = delete;
        ShortBusyWait &operator=(const ShortBusyWait &) = delete;

    private:
        AlertDb &m_db;
        const int m_restore;
    };

    // Changes whenever another connection (another program) commits a change to the store;
    // this connection's own changes leave it as it is.
    qint64 dataVersion() const;
    // Empty while the file at path() is still the one this connection opened; else what
    // became of it (deleted, replaced by another file, its folder removed).
    QString fileGoneReason() const;
    // Whether another file than the one opened is at path() now: a restored copy, a file
    // moved there, the store deleted and put back.
    bool fileReplaced() const;
    // For writing: the file now at path() opened in place of the one opened before, checked
    // as at the start (the whole file read, an older store migrated), and alertsChanged()
    // told, for whatever shows alerts to read it. Throws StoreError, the old file kept open.
    void reopen();

    // One-time alerts dated from..to (whole days, both included), in the order stored.
    QList<OneTimeAlertRow> oneTimeAlertsBetween(QDate from, QDate to) const;
    // Recurring alerts whose first day is on or before `to` and whose last day is on or
    // after `from`: the only ones that can have an occurrence in that range.
    QList<RecurringAlertRow> recurringAlertsReaching(QDate from, QDate to) const;
    QList<RecurringAlertRow> allRecurringAlerts() const;
    QList<OneTimeAlertRow> allOneTimeAlerts() const;
    // Every alert of a kind in the order of RecNo, one row at a time: what a whole store
    // costs in memory is one row.
    void forEachOneTimeAlert(const std::function<void(const OneTimeAlertRow &)> &visit) const;
    void forEachRecurringAlert(const std::function<void(const RecurringAlertRow &)> &visit) const;
    QList<HolidayRow> holidays() const;

    // Insert (ModifyMode 0) or update row RecNo of the record's table. An update that
    // finds no such row (another program removed it) throws AlertGoneError.
    void saveOneTimeAlert(const AlertRecord &record);
    void saveRecurringAlert(const AlertRecord &record);
    // Inserts the record as a new row of its kind's table, with its Ignore flag (which
    // only calendar files set), in one transaction: the alerts brought in from a calendar
    // file. Returns its RecNo.
    int insertAlert(const AlertRecord &record, bool ignore);
    // Sets the Ignore flag of row recNo of the kind's table, as a calendar file has it.
    void setIgnore(bool multiAlert, int recNo, bool ignore);
    // Deletes row recNo of the kind's table; false when no such row was there.
    bool deleteAlert(bool multiAlert, int recNo);

    // The alert manager's lists and the clean-up of expired alerts.
    // The columns a list can be ordered by: a fixed list, never text spliced into SQL.
    enum class SortColumn { AlertDate, AlertTime, AlertTitle, AlertEndDate, AlertEndTime };
    // All one-time alerts in that order; ties keep the order of RecNo in the same direction.
    // The end columns, which one-time alerts lack, order by AlertDate.
    QList<OneTimeAlertRow> oneTimeAlertsSorted(SortColumn column, bool descending) const;
    QList<RecurringAlertRow> recurringAlertsSorted(SortColumn column, bool descending) const;
    // The same orders a row at a time: a list by date or title costs one row of memory, a
    // list by a time of day is ordered in memory first (its text is not its order).
    void forEachOneTimeAlertSorted(SortColumn column, bool descending,
                                   const std::function<void(const OneTimeAlertRow &)> &visit) const;
    void
    forEachRecurringAlertSorted(SortColumn column, bool descending,
                                const std::function<void(const RecurringAlertRow &)> &visit) const;
    struct ExpiredAlertsRemoved {
        int oneTime = 0;
        int recurring = 0;
    };
    // In one transaction, deletes the one-time alerts dated before `today` and then the
    // recurring alerts whose last day is before it, as asked. Whole days: an alert of
    // today stays, whatever its time. A date that cannot be read is never taken for expired.
    ExpiredAlertsRemoved deleteExpiredAlerts(bool oneTime, bool recurring, QDate today);

    // The default holiday rules a new store is created with.
    static QList<HolidayRow> defaultHolidays();

    // The checks of the rules that keep alerts apart (AlertClash): a stored title is
    // compared with its blanks trimmed (UserText::blanks), exactly as it is otherwise.
    // Whether a one-time alert other than row `except` has the title and the time text
    // `time`, on `day` when given, else on any day.
    bool hasOneTimeAlert(const QString &title, const QString &time, std::optional<QDate> day,
                         int except = 0) const;
    // Whether a recurring alert other than row `except` has the title.
    bool hasRecurringAlert(const QString &title, int except = 0) const;
    // Deletes row oldRecNo of the old kind's table and inserts the record as a new row of
    // its own kind's table, in one transaction: when either fails, the old row stays as it
    // was. Throws StoreError.
    void replaceAlert(bool oldMultiAlert, int oldRecNo, const AlertRecord &record);

signals:
    // Once after every write that changed alerts (an insert, an update, a delete, a change
    // of kind, a clean-up that removed rows), when its outermost transaction commits.
    void alertsChanged();

private:
    friend class WriteTransaction;
    friend class SyncLedger;         // what a sync with a calendar folder keeps in the store
    friend class AnnouncementLedger; // what the announcements keep in the store
    friend class KeptEvents;         // the calendar events the alerts came from or went to
    // Opens the outermost transaction, or a savepoint inside it. Returns whether the writes
    // so far changed alerts, for endWrite to restore when this level is taken back.
    bool beginWrite();
    void endWrite(bool commit, bool changedBefore);
    // Throws StoreError for a write begun on a file that is no longer the store (gone: what
    // became of it), having opened the one now in its place, if any.
    [[noreturn]] void refuseWriteToGoneFile(const QString &gone);
    // A write changed alerts: told after the outermost transaction's commit. Every write
    // runs in a WriteTransaction, its own or the caller's that it nests in.
    void tellChanged();

    // The statements of the writes, without telling of them: a transaction of several
    // tells once, after its commit.
    void writeAlert(const AlertRecord &record, bool multiAlert);
    bool removeAlert(bool multiAlert, int recNo);
    // Inserts the record as a new row of its kind's table; returns its RecNo.
    int writeNewAlert(const AlertRecord &record);

    AlertDb();
    QSqlDatabase connection() const;
    void migrate();
    // The name SQLite opens a file by: a URI, so that a read-write open never creates a
    // file that is not there.
    static QString fileUri(const QString &path, Access access);
    void create();
    void open(const QString &databaseName, const QString &options);
    void throwIfNoRowChanged(qsizetype changed, const AlertRecord &record) const;

    QString m_path;
    QString m_connectionName;
    std::optional<StoreFile::Identity> m_identity; // the file opened; none in memory
    int m_version = 0;
    Making m_making = Making::Found;
    int m_writeDepth = 0; // WriteTransactions open, one inside another
    // The statements of the outermost transaction, prepared once for all its writes.
    std::unique_ptr<StoreStatements::KeptStatements> m_keptStatements;
    bool m_changedInWrite = false;
};
