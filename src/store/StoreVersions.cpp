#include "StoreVersions.h"

#include "StoreError.h"
#include "StoreFile.h"
#include "UserText.h"

#include <QFile>
#include <QList>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace StoreVersions {

namespace {

// Runs one statement; returns why it failed, or empty text.
QString exec(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql))
        return q.lastError().text();
    for (const QVariant &v : values)
        q.addBindValue(v);
    return q.exec() ? QString() : q.lastError().text();
}

// The statements in order, up to the first that fails: its error, or empty.
QString execAll(QSqlDatabase db, const QStringList &statements)
{
    for (const QString &sql : statements)
        if (QString failure = exec(db, sql); !failure.isEmpty())
            return failure;
    return {};
}

// Version 2: a table of the store's own settings, holding the store's random id. Exported
// alerts carry it in their UIDs, so that two stores never share one.
QString addSettings(QSqlDatabase db)
{
    if (QString failure = exec(db, QStringLiteral("CREATE TABLE Settings("
                                                  "Name TEXT NOT NULL PRIMARY KEY, "
                                                  "Value TEXT NOT NULL)"));
        !failure.isEmpty())
        return failure;
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString id;
    for (const quint32 word : words)
        id += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return exec(db, QStringLiteral("INSERT INTO Settings(Name, Value) VALUES('StoreId', ?)"), {id});
}

// Version 2: the checks of the rules that keep alerts apart look titles up as they compare
// them, trimmed, through an index instead of reading every row: an import checks thousands
// of alerts.
QString indexTitles(QSqlDatabase db)
{
    for (const char *table : {"Alerts", "MultiAlerts"}) {
        const QString sql = QStringLiteral("CREATE INDEX %1ByTitle ON %1(%2)")
                                .arg(QLatin1String(table), trimmedTitle());
        if (QString failure = exec(db, sql); !failure.isEmpty())
            return failure;
    }
    return {};
}

// Version 3: what a sync with a calendar folder keeps. SyncItems: per file of the folder,
// what it and its alert looked like at the last sync (RecNo 0: a file Chimewell leaves
// alone). AlertChanges: when each alert last changed, kept by triggers so that a change by
// any program counts, for a change on both sides to keep the later one.
QString addSyncTables(QSqlDatabase db)
{
    QStringList statements = {
        QStringLiteral("CREATE TABLE SyncItems("
                       "FileName TEXT NOT NULL PRIMARY KEY, "
                       "Uid TEXT NOT NULL, "
                       "MultiAlert INTEGER NOT NULL DEFAULT 0, "
                       "RecNo INTEGER NOT NULL DEFAULT 0, "
                       "FileHash TEXT NOT NULL, "
                       "FileSize INTEGER NOT NULL, "
                       "FileTime INTEGER NOT NULL, "
                       "RowHash TEXT NOT NULL DEFAULT '')"),
        QStringLiteral("CREATE INDEX SyncItemsByAlert ON SyncItems(MultiAlert, RecNo)"),
        QStringLiteral("CREATE TABLE AlertChanges("
                       "MultiAlert INTEGER NOT NULL, "
                       "RecNo INTEGER NOT NULL, "
                       "Changed INTEGER NOT NULL, "
                       "PRIMARY KEY(MultiAlert, RecNo))"),
    };
    for (const auto &[table, kind] : {std::pair{"Alerts", 0}, std::pair{"MultiAlerts", 1}}) {
        for (const char *event : {"INSERT", "UPDATE"})
            statements << QStringLiteral("CREATE TRIGGER %1Changed%2 AFTER %2 ON %1 BEGIN "
                                         "INSERT OR REPLACE INTO AlertChanges VALUES(%3, "
                                         "NEW.RecNo, CAST(strftime('%s', 'now') AS INTEGER)); "
                                         "END")
                              .arg(QLatin1String(table), QLatin1String(event))
                              .arg(kind);
        statements << QStringLiteral("CREATE TRIGGER %1Deleted AFTER DELETE ON %1 BEGIN "
                                     "DELETE FROM AlertChanges WHERE MultiAlert = %2 AND "
                                     "RecNo = OLD.RecNo; END")
                          .arg(QLatin1String(table))
                          .arg(kind);
    }
    return execAll(db, statements);
}

// Version 4: what the program announced and what it was asked to announce again later.
// Announced: each occurrence told (its alert's kind and RecNo, its minute as local
// yyyy-MM-ddTHH:mm), kept for a week, so that a restart, a crash or a clock set back never
// tells it again. Snoozes: an occurrence put off until a later minute, with the alert's
// columns as they were (AlertShape), so that a snooze of an alert changed since is dropped.
// AnnouncedSince: the minute from which Announced is complete; nothing before it is missed.
QString addAnnouncementTables(QSqlDatabase db)
{
    const QStringList statements = {
        QStringLiteral("CREATE TABLE Announced("
                       "MultiAlert INTEGER NOT NULL, "
                       "RecNo INTEGER NOT NULL, "
                       "Due TEXT NOT NULL, "
                       "PRIMARY KEY(MultiAlert, RecNo, Due)) WITHOUT ROWID"),
        QStringLiteral("CREATE INDEX AnnouncedByDue ON Announced(Due)"),
        QStringLiteral("CREATE TABLE Snoozes("
                       "MultiAlert INTEGER NOT NULL, "
                       "RecNo INTEGER NOT NULL, "
                       "Due TEXT NOT NULL, "
                       "Until TEXT NOT NULL, "
                       "Shape TEXT NOT NULL, "
                       "PRIMARY KEY(MultiAlert, RecNo, Due))"),
        QStringLiteral("INSERT OR REPLACE INTO Settings(Name, Value) VALUES('AnnouncedSince', "
                       "strftime('%Y-%m-%dT%H:%M', 'now', 'localtime'))"),
    };
    return execAll(db, statements);
}

// Version 5: the calendar events the alerts came from or went to. KeptEvents: per alert (its
// kind and RecNo), the UID it was first written or read with, which it keeps from then on,
// and the event's last iCalendar text (a whole calendar object, empty until a sync meets
// its file again), so that a change made here patches that text instead of writing the
// event anew. The UIDs of alerts already synced are the ones their files carry.
QString addKeptEvents(QSqlDatabase db)
{
    QStringList statements = {
        QStringLiteral("CREATE TABLE KeptEvents("
                       "MultiAlert INTEGER NOT NULL, "
                       "RecNo INTEGER NOT NULL, "
                       "Uid TEXT NOT NULL, "
                       "EventText BLOB NOT NULL DEFAULT x'', "
                       "PRIMARY KEY(MultiAlert, RecNo))"),
        QStringLiteral("CREATE INDEX KeptEventsByUid ON KeptEvents(Uid)"),
        QStringLiteral("INSERT OR IGNORE INTO KeptEvents(MultiAlert, RecNo, Uid) "
                       "SELECT MultiAlert, RecNo, Uid FROM SyncItems WHERE RecNo > 0 "
                       "ORDER BY FileName"),
    };
    for (const auto &[table, kind] : {std::pair{"Alerts", 0}, std::pair{"MultiAlerts", 1}})
        statements << QStringLiteral("CREATE TRIGGER %1KeptEventDeleted AFTER DELETE ON %1 BEGIN "
                                     "DELETE FROM KeptEvents WHERE MultiAlert = %2 AND "
                                     "RecNo = OLD.RecNo; END")
                          .arg(QLatin1String(table))
                          .arg(kind);
    return execAll(db, statements);
}

struct Step {
    int version; // the version the step belongs to
    QString (*apply)(QSqlDatabase db);
};

// In the order they run. A later change adds its steps here: to version 2 while it is not
// released, else under the next version (and raises `current`).
const QList<Step> &steps()
{
    static const QList<Step> list = {
        {2, addSettings},
        {2, indexTitles},
        {3, addSyncTables},
        {4, addAnnouncementTables},
        {5, addKeptEvents},
    };
    return list;
}

[[noreturn]] void backupFailed(const QString &path, const QString &why)
{
    throw StoreError(QStringLiteral("The alert store %1 cannot be brought to store version %2: "
                                    "its back-up copy cannot be made (%3). It was left as it is.")
                         .arg(path)
                         .arg(current)
                         .arg(why)
                         .toStdString());
}

// Copies every byte of `from` into the new file `to`, on disk before it returns.
QString copyInto(const QString &from, const QString &to)
{
    const int in = ::open(QFile::encodeName(from).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0)
        return qt_error_string(errno);
    const int out = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    QString failure = out < 0 ? qt_error_string(errno) : QString();
    char buffer[65536];
    while (failure.isEmpty()) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            failure = qt_error_string(errno);
        if (got <= 0)
            break;
        for (ssize_t written = 0; written < got && failure.isEmpty();) {
            const ssize_t n = ::write(out, buffer + written, size_t(got - written));
            if (n < 0 && errno != EINTR)
                failure = qt_error_string(errno);
            written += std::max<ssize_t>(n, 0);
        }
    }
    if (failure.isEmpty() && ::fsync(out) != 0)
        failure = qt_error_string(errno);
    if (out >= 0)
        ::close(out);
    ::close(in);
    return failure;
}

} // namespace

QString upgrade(QSqlDatabase db, int from)
{
    for (const Step &step : steps()) {
        if (step.version <= from)
            continue;
        if (QString failure = step.apply(db); !failure.isEmpty())
            return failure;
    }
    return exec(db, QStringLiteral("PRAGMA user_version = %1").arg(current));
}

QString keepBackup(const QString &path, int from)
{
    const QString base = QStringLiteral("%1.v%2-backup").arg(path).arg(from);
    QString backup = base;
    QString failure = StoreFile::createPrivateFile(backup);
    // An earlier copy is never replaced: the next free name takes the new one.
    for (int n = 2; !failure.isEmpty() && !StoreFile::isMissing(backup) && n < 100; ++n) {
        backup = QStringLiteral("%1-%2").arg(base).arg(n);
        failure = StoreFile::createPrivateFile(backup);
    }
    if (!failure.isEmpty())
        backupFailed(path, failure);
    if (failure = copyInto(path, backup); !failure.isEmpty()) {
        ::unlink(QFile::encodeName(backup).constData());
        backupFailed(path, failure);
    }
    return backup;
}

QString trimmedTitle()
{
    // The blanks as numbers, so that the expression is plain text in the store's schema.
    static const QString expression = [] {
        QStringList codes;
        for (const QChar c : UserText::blanks())
            codes << QString::number(c.unicode());
        return QStringLiteral("trim(AlertTitle, char(%1))").arg(codes.join(QStringLiteral(", ")));
    }();
    return expression;
}

QString alertShape(bool multiAlert)
{
    return multiAlert ? QStringLiteral("quote(AlertDate) || quote(AlertTime) || "
                                       "quote(AlertEndDate) || quote(AlertEndTime) || "
                                       "quote(AlertFrequency) || quote(AlertInterval) || "
                                       "quote(AlertTitle) || quote(AlertContent) || "
                                       "quote(\"Ignore\")")
                      : QStringLiteral("quote(AlertDate) || quote(AlertTime) || "
                                       "quote(AlertTitle) || quote(AlertContent) || "
                                       "quote(\"Ignore\")");
}

QString storeId(QSqlDatabase db)
{
    QSqlQuery q(db);
    if (q.exec(QStringLiteral("SELECT Value FROM Settings WHERE Name = 'StoreId'")) && q.next())
        return q.value(0).toString();
    return {};
}

} // namespace StoreVersions
