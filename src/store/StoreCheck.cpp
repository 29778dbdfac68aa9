/*
 * Words every store failure and checks a newly opened store before use. failureOf turns a
 * QSqlError into a StoreError chosen by SQLite's primary result code, naming the file and, for a
 * lock, the current busy wait read through busyWaitOf. checkOpened refuses, in this order: a newer
 * store version, a damaged file (only when wholeFile is set), and missing tables or columns for
 * the file's version. It returns the version when all three pass.
 */
#include "StoreCheck.h"

#include "AlertDb.h"
#include "StoreFile.h"
#include "StoreSchema.h"
#include "StoreStatements.h"
#include "StoreVersions.h"

#include <QSqlQuery>
#include <QVariant>

namespace StoreCheck {

using StoreStatements::run;
using StoreStatements::single;

namespace {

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

// For example, 5000 gives "5 seconds", 1000 gives "1 second", and 2500 gives "2500 milliseconds".
QString durationText(int ms)
{
    if (ms % 1000 != 0)
        return QStringLiteral("%1 milliseconds").arg(ms);
    return ms == 1000 ? QStringLiteral("1 second") : QStringLiteral("%1 seconds").arg(ms / 1000);
}

// The first damage that an integrity check lists, without the name of the database.
QString firstFinding(const QString &check)
{
    // Lines starting with "***" name the database rather than a fault, so they are skipped. If
    // every line is one of them, the whole trimmed text is returned.
    for (const QString &line : check.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("***")))
            return line.trimmed();
    }
    return check.trimmed();
}

} // namespace

int busyWaitOf(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    // Asks the connection for its current busy timeout. A closed connection, or a query that
    // fails, falls back to AlertDb::busyTimeoutMs.
    if (db.isOpen() && q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next())
        return q.value(0).toInt();
    return AlertDb::busyTimeoutMs;
}

StoreError failureOf(const QSqlDatabase &db, const QString &path, const QSqlError &error)
{
    // SQLite's own message is preferred over Qt's general text when the driver gives one.
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    // Extended result codes keep the primary code in the low byte: 266 (10 + 256) masks to 10, the
    // I/O error. A missing or non-numeric code gives 0 and takes the default wording.
    const int code = error.nativeErrorCode().toInt() & 0xff;
    // A link at the journal's place is what a write that cannot open its journal meets.
    if (!path.isEmpty() && (code == sqliteCantOpen || code == sqliteIoErr ||
                            code == sqliteReadOnly || code == sqlitePerm)) {
        // A problem with a link at the journal's place is worded first, ahead of the general text
        // for these codes. This is only checked when a path is known, because the check needs the
        // file's place.
        if (const QString link = StoreFile::companionLinkProblem(path); !link.isEmpty())
            return StoreError(link.toStdString());
    }
    QString text;
    switch (code) {
    // Busy and locked both read as another program holding the store. The time named is how long
    // this connection waits before giving up.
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

int checkOpened(const QSqlDatabase &db, const QString &path, bool wholeFile)
{
    // The store's version is kept in SQLite's user_version. A new, empty file reads 0.
    const qint64 version = single(db, path, QStringLiteral("PRAGMA user_version")).toLongLong();
    // A newer version is refused before any table is read, since its tables may differ from what
    // this code expects.
    if (version > StoreVersions::current)
        throw StoreError(QStringLiteral("The alert store %1 was made by a newer version of "
                                        "Chimewell (store version %2; this version reads "
                                        "version %3 and older). It was left as it is.")
                             .arg(path)
                             .arg(version)
                             .arg(StoreVersions::current)
                             .toStdString());
    if (wholeFile) {
        // quick_check answers "ok" when it finds no damage. Any other answer is reduced by
        // firstFinding to its first reported fault.
        const QString found = single(db, path, QStringLiteral("PRAGMA quick_check")).toString();
        if (found != QLatin1String("ok"))
            throw StoreError(QStringLiteral("The alert store %1 cannot be used: the file is "
                                            "damaged (%2). It was left as it is.")
                                 .arg(path, firstFinding(found))
                                 .toStdString());
    }

    // Each list names a table first and then the columns it must have. For example, {T, A, B}
    // requires table T with columns A and B. The lists depend on the version read above.
    for (const QStringList &table : StoreSchema::requiredColumns(int(version))) {
        QStringList columns;
        QSqlQuery q =
            run(db, path, QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table.first()});
        while (q.next())
            columns.append(q.value(0).toString());
        // refuse throws, so the first missing table or column ends the check.
        const auto refuse = [&path](const QString &what) {
            throw StoreError(QStringLiteral("The alert store %1 cannot be used: it is an SQLite "
                                            "database of another program (%2). It was left as "
                                            "it is.")
                                 .arg(path, what)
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
    return int(version);
}

} // namespace StoreCheck
