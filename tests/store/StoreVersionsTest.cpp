#include "support/Files.h"
#include "support/TestStore.h"

#include "store/KeptEvents.h"
#include "store/StoreVersions.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSqlRecord>
#include <gtest/gtest.h>

namespace {

// Every row of what the statements select (by default every table), every column as
// stored, as one text.
QString dump(const QString &path, const QString &only = {})
{
    const QStringList queries =
        only.isEmpty() ? QStringList{"SELECT 'Alerts', * FROM Alerts ORDER BY 2",
                                     "SELECT 'MultiAlerts', * FROM MultiAlerts ORDER BY 2",
                                     "SELECT 'Holidays', * FROM Holidays ORDER BY 2"}
                       : QStringList{only};
    QString text;
    {
        QSqlDatabase c =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dump"));
        c.setDatabaseName(path);
        c.open();
        for (const QString &sql : queries) {
            QSqlQuery q(c);
            q.exec(sql);
            while (q.next()) {
                for (int i = 0; i < q.record().count(); ++i)
                    text += QLatin1Char('|') + q.value(i).toString() +
                            (q.value(i).isNull() ? QStringLiteral("<null>") : QString());
                text += QLatin1Char('\n');
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("dump"));
    return text;
}

int userVersion(const QString &path)
{
    int version = -1;
    {
        QSqlDatabase c =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ver"));
        c.setDatabaseName(path);
        c.open();
        QSqlQuery q(c);
        if (q.exec(QStringLiteral("PRAGMA user_version")) && q.next())
            version = q.value(0).toInt();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("ver"));
    return version;
}

// A store as the version-1 program left it: its tables, with rows of every kind, some
// columns null or awkward, a holiday of the user's own and a gap in the RecNos.
void makeVersion1Store(const QString &path)
{
    {
        AlertDb db(path);
    }
    TestStore::takeBackTo(path, 1);
    for (const char *sql :
         {"INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, AlertContent, \"Ignore\") "
          "VALUES('2027-03-03', '08:05 PM', 'O''Neil', 'it''s\nhere', 0)",
          "INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle, AlertContent, \"Ignore\") "
          "VALUES('2027-03-04', '12:00 AM', ' Dentist ', NULL, 1)",
          "DELETE FROM Alerts WHERE RecNo = 1",
          "INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle) VALUES('2028-02-29', '11:59 PM', "
          "'Leap')",
          "INSERT INTO MultiAlerts(AlertDate, AlertTime, AlertEndDate, AlertEndTime, "
          "AlertFrequency, AlertInterval, AlertTitle, AlertContent, \"Ignore\") "
          "VALUES('2027-01-31', '09:00 AM', '2027-12-31', '09:00:00 AM', 1, 5, 'Rent', '', 1)",
          "INSERT INTO Holidays(HolidayName, HolidayMonth, HolidayEvery, HolidayDay) "
          "VALUES('Our Day', 6, 0, 12)"})
        TestStore::execOn(path, QString::fromUtf8(sql));
}

} // namespace

// A writer's open migrates a version-1 store once: a private copy of the old file beside
// it, every row and column kept, the store's id made; a second open changes nothing.
TEST(StoreVersions, AWriterMigratesAVersion1StoreOnceKeepingEverything)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    makeVersion1Store(path);
    const QByteArray old = bytesOf(path);
    const QString rows = dump(path);

    QString id;
    {
        AlertDb db(path);
        EXPECT_EQ(db.storeVersion(), StoreVersions::current);
        id = db.storeId();
    }
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch())
        << id.toStdString();
    EXPECT_EQ(userVersion(path), StoreVersions::current);
    EXPECT_EQ(dump(path), rows);
    EXPECT_EQ(dump(path, QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE "
                                        "'%ByTitle' ORDER BY name")),
              QStringLiteral("|AlertsByTitle\n|MultiAlertsByTitle\n"));
    const QString backup = path + QStringLiteral(".v1-backup");
    EXPECT_EQ(bytesOf(backup), old);
    EXPECT_EQ(modeOf(backup), 0600);

    const QByteArray migrated = bytesOf(path);
    {
        AlertDb again(path);
        EXPECT_EQ(again.storeId(), id);
    }
    EXPECT_EQ(bytesOf(path), migrated);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"Nudgery.mdb", "Nudgery.mdb.v1-backup"}));
}

// Read-only opens read a version-1 store as it is and migrate nothing.
TEST(StoreVersions, AReaderLeavesAVersion1StoreAsItIs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    makeVersion1Store(path);
    const QByteArray old = bytesOf(path);
    {
        AlertDb db(path, AlertDb::Access::ReadOnly);
        EXPECT_EQ(db.storeVersion(), 1);
        EXPECT_EQ(db.storeId(), QString());
        EXPECT_EQ(db.allOneTimeAlerts().size(), 2);
        EXPECT_EQ(db.allRecurringAlerts().first().AlertTitle, QStringLiteral("Rent"));
    }
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Nudgery.mdb"});
}

// A version-2 store gains what a sync keeps, with a copy of the old file; its rows, its id
// and its settings stay; from then on every change of an alert, by any program, is dated.
TEST(StoreVersions, AVersion2StoreGainsTheSyncTablesAndDatesEveryChange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    QString id;
    {
        AlertDb db(path);
        id = db.storeId();
    }
    TestStore::execOn(path, QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle) "
                                           "VALUES('2027-03-03', '08:05 PM', 'Kept')"));
    TestStore::takeBackTo(path, 2);
    const QByteArray old = bytesOf(path);
    const QString rows = dump(path);
    {
        AlertDb db(path);
        EXPECT_EQ(db.storeVersion(), StoreVersions::current);
        EXPECT_EQ(db.storeId(), id);
    }
    EXPECT_EQ(dump(path), rows);
    EXPECT_EQ(bytesOf(path + QStringLiteral(".v2-backup")), old);
    EXPECT_EQ(dump(path, QStringLiteral("SELECT count(*) FROM SyncItems")), QStringLiteral("|0\n"));

    for (const char *sql :
         {"UPDATE Alerts SET AlertTitle = 'Changed'",
          "INSERT INTO MultiAlerts(AlertDate, AlertTime, AlertEndDate, AlertEndTime, "
          "AlertFrequency, AlertInterval, AlertTitle) VALUES('2027-01-01', '09:00 AM', "
          "'2027-12-31', '09:00 AM', 1, 3, 'Daily')"})
        TestStore::execOn(path, QString::fromUtf8(sql));
    EXPECT_EQ(dump(path, QStringLiteral("SELECT MultiAlert, RecNo, Changed > 0 FROM AlertChanges "
                                        "ORDER BY 1")),
              QStringLiteral("|0|1|1\n|1|1|1\n"));
    TestStore::execOn(path, QStringLiteral("DELETE FROM Alerts"));
    EXPECT_EQ(dump(path, QStringLiteral("SELECT MultiAlert FROM AlertChanges")),
              QStringLiteral("|1\n"));
}

// A new store is made at the current version, with an id of its own.
TEST(StoreVersions, NewStoresAreCurrentWithIdsOfTheirOwn)
{
    TestStore one, two;
    EXPECT_EQ(one.db->storeVersion(), StoreVersions::current);
    EXPECT_EQ(userVersion(one.path), StoreVersions::current);
    EXPECT_EQ(one.db->storeId().size(), 32);
    EXPECT_NE(one.db->storeId(), two.db->storeId());
    EXPECT_EQ(AlertDb::inMemory()->storeVersion(), StoreVersions::current);
}

// A migration that fails leaves the store byte for byte and no copy behind; a copy made
// by an earlier migration is never replaced.
TEST(StoreVersions, AFailedMigrationLeavesTheStoreAndAnEarlierCopyAlone)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    makeVersion1Store(path);
    // A table of that name made by hand stops the step to version 2.
    TestStore::execOn(path, QStringLiteral("CREATE TABLE Settings(x)"));
    const QString earlier = path + QStringLiteral(".v1-backup");
    writeFile(earlier, "an earlier copy");
    const QByteArray old = bytesOf(path);
    try {
        AlertDb db(path);
        ADD_FAILURE() << "migrated a store whose step fails";
    } catch (const StoreError &e) {
        const QString message = QString::fromUtf8(e.what());
        EXPECT_TRUE(message.startsWith(
            QStringLiteral("The alert store %1 cannot be brought to store version %2: ")
                .arg(path)
                .arg(StoreVersions::current)))
            << e.what();
        EXPECT_TRUE(message.endsWith(QStringLiteral("It was left as it is."))) << e.what();
    }
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(bytesOf(earlier), QByteArray("an earlier copy"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{"Nudgery.mdb", "Nudgery.mdb.v1-backup"}));

    TestStore::execOn(path, QStringLiteral("DROP TABLE Settings"));
    const QByteArray before = bytesOf(path);
    {
        AlertDb db(path);
    }
    EXPECT_EQ(bytesOf(earlier), QByteArray("an earlier copy"));
    EXPECT_EQ(bytesOf(path + QStringLiteral(".v1-backup-2")), before);
}

// The checks of the rules that keep alerts apart find titles through the title indexes, on
// a new store and on a migrated one: they compare the expression the indexes hold.
TEST(StoreVersions, TheTitleChecksLookTitlesUpThroughTheIndexes)
{
    QTemporaryDir dir;
    const QString migrated = dir.filePath(QStringLiteral("Old/Nudgery.mdb"));
    QDir().mkpath(dir.filePath(QStringLiteral("Old")));
    makeVersion1Store(migrated);
    {
        AlertDb db(migrated);
    }
    TestStore store;
    const QString title = StoreVersions::trimmedTitle();
    for (const QString &path : {store.path, migrated}) {
        SCOPED_TRACE(path.toStdString());
        const QString plans =
            dump(path, QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM Alerts WHERE %1 = 'Gym' "
                                      "AND AlertTime = '08:00 AM' AND RecNo <> 0 AND AlertDate "
                                      ">= '2026-12-01' AND AlertDate < '2026-12-02' LIMIT 1")
                           .arg(title)) +
            dump(path, QStringLiteral("EXPLAIN QUERY PLAN SELECT 1 FROM MultiAlerts WHERE %1 = "
                                      "'Gym' AND RecNo <> 0 LIMIT 1")
                           .arg(title));
        EXPECT_TRUE(plans.contains(QLatin1String("USING INDEX AlertsByTitle (<expr>=?)")))
            << plans.toStdString();
        EXPECT_TRUE(plans.contains(QLatin1String("USING INDEX MultiAlertsByTitle (<expr>=?)")))
            << plans.toStdString();
    }
}

// A version-1 store that is not the user's own, or that others may write, is refused
// before anything is copied or changed; the copy a migration keeps is a store of the
// user's own, which opens as the old store did.
TEST(StoreVersions, OnlyTheUsersOwnStoreIsMigratedAndItsCopyIsTheirs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    makeVersion1Store(path);
    setMode(path, 0660);
    const QByteArray old = bytesOf(path);
    EXPECT_THROW(AlertDb db(path), StoreError);
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Nudgery.mdb"});

    setMode(path, 0600);
    {
        AlertDb db(path);
        EXPECT_EQ(db.storeVersion(), StoreVersions::current);
    }
    const QString backup = path + QStringLiteral(".v1-backup");
    AlertDb copy(backup, AlertDb::Access::ReadOnly);
    EXPECT_EQ(copy.storeVersion(), 1);
    EXPECT_EQ(copy.allOneTimeAlerts().size(), 2);
}

// A version-3 store gains what the announcements keep, with a copy of the old file: its
// alerts, settings and sync state stay; what was announced is complete from the minute of
// the migration on. A reader leaves a version-3 store as it is.
TEST(StoreVersions, AVersion3StoreGainsTheAnnouncementTablesFromItsMigrationOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    makeVersion1Store(path);
    {
        AlertDb db(path);
    }
    TestStore::execOn(path, QStringLiteral("INSERT INTO SyncItems(FileName, Uid, FileHash, "
                                           "FileSize, FileTime) VALUES('a.ics', 'u', 'h', 1, 2)"));
    TestStore::takeBackTo(path, 3);
    const QString rows = dump(path) + dump(path, QStringLiteral("SELECT * FROM SyncItems")) +
                         dump(path, QStringLiteral("SELECT * FROM Settings ORDER BY 1"));
    const QByteArray old = bytesOf(path);
    {
        AlertDb reader(path, AlertDb::Access::ReadOnly);
        EXPECT_EQ(reader.storeVersion(), 3);
        EXPECT_EQ(reader.allOneTimeAlerts().size(), 2);
    }
    EXPECT_EQ(bytesOf(path), old);

    const QString before =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
    {
        AlertDb db(path);
        EXPECT_EQ(db.storeVersion(), StoreVersions::current);
    }
    const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
    EXPECT_EQ(bytesOf(path + QStringLiteral(".v3-backup")), old);
    EXPECT_EQ(dump(path) + dump(path, QStringLiteral("SELECT * FROM SyncItems")) +
                  dump(path, QStringLiteral("SELECT * FROM Settings WHERE Name <> "
                                            "'AnnouncedSince' ORDER BY 1")),
              rows);
    const QString since =
        dump(path, QStringLiteral("SELECT Value FROM Settings WHERE Name = 'AnnouncedSince'"));
    EXPECT_TRUE(since == "|" + before + "\n" || since == "|" + after + "\n") << since.toStdString();
    EXPECT_EQ(dump(path, QStringLiteral("SELECT (SELECT count(*) FROM Announced) + "
                                        "(SELECT count(*) FROM Snoozes)")),
              QStringLiteral("|0\n"));
    const QByteArray migrated = bytesOf(path);
    {
        AlertDb again(path);
    }
    EXPECT_EQ(bytesOf(path), migrated);
}

// A version-4 store gains the kept calendar events, with a copy of the old file: every row
// and column stays; each alert already synced keeps the UID its file carries (its text
// comes at the next sync); a file left alone keeps nothing. A reader leaves it as it is;
// a second start changes nothing; from then on a deleted alert's event goes with it.
TEST(StoreVersions, AVersion4StoreKeepsTheUidsOfItsSyncedAlerts)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    makeVersion1Store(path);
    {
        AlertDb db(path);
    }
    for (const char *sql :
         {"INSERT INTO SyncItems(FileName, Uid, MultiAlert, RecNo, FileHash, FileSize, FileTime, "
          "RowHash) VALUES('a.ics', 'phone-1@example.org', 0, 2, 'h1', 10, 20, 'r1')",
          "INSERT INTO SyncItems(FileName, Uid, MultiAlert, RecNo, FileHash, FileSize, FileTime, "
          "RowHash) VALUES('b.ics', 'multialert-1-x@chimewell', 1, 1, 'h2', 11, 21, 'r2')",
          "INSERT INTO SyncItems(FileName, Uid, FileHash, FileSize, FileTime) "
          "VALUES('c.ics', 'left-alone', 'h3', 12, 22)"})
        TestStore::execOn(path, QString::fromUtf8(sql));
    TestStore::takeBackTo(path, 4);
    const auto everything = [&path] {
        return dump(path) + dump(path, QStringLiteral("SELECT * FROM SyncItems ORDER BY 1")) +
               dump(path, QStringLiteral("SELECT * FROM Settings ORDER BY 1")) +
               dump(path,
                    QStringLiteral("SELECT MultiAlert, RecNo FROM AlertChanges ORDER BY 1, 2"));
    };
    const QString rows = everything();
    const QByteArray old = bytesOf(path);
    {
        AlertDb reader(path, AlertDb::Access::ReadOnly);
        EXPECT_EQ(reader.storeVersion(), 4);
        EXPECT_EQ(KeptEvents(reader).uids(), (QHash<qint64, QString>{}));
        EXPECT_EQ(KeptEvents(reader).find(false, 2), std::nullopt);
    }
    EXPECT_EQ(bytesOf(path), old);

    {
        AlertDb db(path);
        EXPECT_EQ(db.storeVersion(), 5);
    }
    EXPECT_EQ(bytesOf(path + QStringLiteral(".v4-backup")), old);
    EXPECT_EQ(modeOf(path + QStringLiteral(".v4-backup")), 0600);
    EXPECT_EQ(everything(), rows);
    EXPECT_EQ(dump(path, QStringLiteral("SELECT MultiAlert, RecNo, Uid, length(EventText) FROM "
                                        "KeptEvents ORDER BY 1, 2")),
              QStringLiteral("|0|2|phone-1@example.org|0\n|1|1|multialert-1-x@chimewell|0\n"));
    const QByteArray migrated = bytesOf(path);
    {
        AlertDb again(path);
    }
    EXPECT_EQ(bytesOf(path), migrated);
    EXPECT_EQ(QDir(dir.path()).entryList(QStringList{"*v4-backup*"}, QDir::Files),
              QStringList{"Nudgery.mdb.v4-backup"});

    TestStore::execOn(path, QStringLiteral("DELETE FROM MultiAlerts"));
    EXPECT_EQ(dump(path, QStringLiteral("SELECT Uid FROM KeptEvents")),
              QStringLiteral("|phone-1@example.org\n"));
}
