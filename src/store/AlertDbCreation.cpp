// AlertDb's making of a new store, of StoreSchema's tables, and its migration of an older
// store to the current version.
#include "AlertDb.h"

#include "PrivateFolder.h"
#include "StoreFolderLock.h"
#include "StoreSchema.h"
#include "StoreStatements.h"
#include "StoreVersions.h"
#include "WriteTransaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <unistd.h>

QString AlertDb::fileUri(const QString &path, Access access)
{
    QUrl url = QUrl::fromLocalFile(path);
    url.setQuery(access == AlertDb::Access::ReadOnly ? QStringLiteral("mode=ro")
                                                     : QStringLiteral("mode=rw"));
    return url.toString(QUrl::FullyEncoded);
}

std::unique_ptr<AlertDb> AlertDb::inMemory()
{
    std::unique_ptr<AlertDb> db(new AlertDb());
    db->open(QStringLiteral(":memory:"), QString());
    const QString failure = StoreSchema::build(db->connection());
    if (!failure.isEmpty())
        throw StoreError(QStringLiteral("The alert store in memory cannot be made: %1")
                             .arg(failure)
                             .toStdString());
    db->m_version = StoreVersions::current;
    return db;
}

// Builds the new store beside its final name and moves it into place, so that an
// interrupted start never leaves a half-made file where the store belongs. Makers take
// turns on the folder's lock: one that finds the store made meanwhile uses it. Neither name
// is followed when it is a link.
void AlertDb::create()
{
    const QString folder = QFileInfo(m_path).absolutePath();
    for (const QString &failure :
         {ensurePrivateFolder(folder), StoreFile::ownershipProblem(folder)})
        if (!failure.isEmpty())
            throw StoreError(failure.toStdString());

    const StoreFolderLock lock(folder, busyTimeoutMs);
    const bool remake = StoreFile::holdsNothing(m_path);
    if (!remake && !StoreFile::isMissing(m_path))
        return;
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
            failure = db.open() ? StoreSchema::build(db) : db.lastError().text();
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        if (failure.isEmpty())
            failure = remake ? StoreFile::replaceEmpty(temp, m_path)
                             : StoreFile::moveIntoPlace(temp, m_path);
        if (!failure.isEmpty())
            ::unlink(QFile::encodeName(temp).constData());
    }
    if (!failure.isEmpty())
        throw StoreError(QStringLiteral("The alert store %1 cannot be created: %2")
                             .arg(m_path, failure)
                             .toStdString());
    m_making = remake ? Making::MadeAnew : Making::Made;
}

QString AlertDb::makingNote() const
{
    if (m_making != Making::MadeAnew)
        return {};
    return QStringLiteral("the alert store %1 held nothing (its making had been cut short); "
                          "it was made anew")
        .arg(m_path);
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
        const int version =
            StoreStatements::single(db, m_path, QStringLiteral("PRAGMA user_version")).toInt();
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
