#include "ical/LocalZone.h"
#include "support/TestStore.h"

#include "support/FakeVdirsyncer.h"

#include "store/AlertDb.h"
#include "store/AlertRecord.h"
#include "store/KeptEvents.h"
#include "sync/VdirFolder.h"
#include "sync/VdirSync.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

using Action = SyncResult::Action;

// A calendar folder as vdirsyncer keeps one, and files in it as other programs write them.
struct Folder {
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("calendar"));
    Folder() { QDir().mkpath(path); }

    QString file(const QString &name) const { return path + QLatin1Char('/') + name; }
    void put(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QByteArray get(const QString &name) const
    {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList files() const
    {
        return QDir(path).entryList({QStringLiteral("*.ics")}, QDir::Files, QDir::Name);
    }
    QStringList conflicts() const
    {
        return QDir(path + QStringLiteral("/.chimewell-conflicts")).entryList(QDir::Files);
    }
};

QByteArray event(const QString &uid, const QString &start, const QString &summary,
                 const QString &extra = {})
{
    return QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
                          "BEGIN:VEVENT\r\nUID:%1\r\nDTSTAMP:20261213T100000Z\r\n"
                          "DTSTART:%2\r\nSUMMARY:%3\r\n%4END:VEVENT\r\nEND:VCALENDAR\r\n")
        .arg(uid, start, summary, extra)
        .toUtf8();
}

QStringList titles(const AlertDb &db)
{
    QStringList out;
    for (const OneTimeAlertRow &row : db.allOneTimeAlerts())
        out << QStringLiteral("%1 %2 %3")
                   .arg(row.AlertDate.toString(Qt::ISODate), row.AlertTime, row.AlertTitle);
    for (const RecurringAlertRow &row : db.allRecurringAlerts())
        out << QStringLiteral("every %1/%2 %3")
                   .arg(row.AlertFrequency)
                   .arg(row.AlertInterval)
                   .arg(row.AlertTitle);
    out.sort();
    return out;
}

QList<Action> actions(const SyncResult &result)
{
    QList<Action> out;
    for (const SyncResult::Change &c : result.changes)
        out << c.action;
    return out;
}

struct Machine : TestStore {
    SyncResult sync(const Folder &folder) { return VdirSync(state).run(folder.path); }
    QString fileOf(int recNo, bool multi = false) const
    {
        return QStringLiteral("%1-%2-%3@chimewell.ics")
            .arg(multi ? "multialert" : "alert")
            .arg(recNo)
            .arg(db->storeId());
    }
    // Dates the alert's last change, as the store's triggers do.
    void changedAt(int recNo, qint64 secs)
    {
        exec(QStringLiteral("UPDATE AlertChanges SET Changed = ? WHERE MultiAlert = 0 AND "
                            "RecNo = ?"),
             {secs, recNo});
    }
};

} // namespace

// Alerts of the store go out as one file each, named by UID; a second sync that finds
// nothing changed reads no file it has seen (an unreadable one is not noticed) and writes
// nothing.
TEST(VdirSync, StoreAlertsGoOutAndAnUnchangedSyncReadsAndWritesNothing)
{
    Machine m;
    Folder folder;
    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"), QStringLiteral("O'Neil"),
                 QStringLiteral("call\nback"));
    m.addRecurring({.date = QStringLiteral("2027-01-31"),
                    .time = QStringLiteral("09:00 AM"),
                    .endDate = QStringLiteral("2027-12-31"),
                    .endTime = QStringLiteral("09:00:00 AM"),
                    .frequency = 1,
                    .interval = 5,
                    .title = QStringLiteral("Rent")});
    const SyncResult first = m.sync(folder);
    EXPECT_EQ(actions(first), (QList<Action>{Action::AddedToFolder, Action::AddedToFolder}));
    EXPECT_EQ(folder.files(), (QStringList{m.fileOf(1), m.fileOf(1, true)}));
    EXPECT_TRUE(folder.get(m.fileOf(1)).contains("SUMMARY:O'Neil"));
    EXPECT_TRUE(folder.get(m.fileOf(1, true)).contains("BYMONTHDAY=-1"));

    const QFileInfo before(folder.file(m.fileOf(1)));
    ::chmod(QFile::encodeName(folder.file(m.fileOf(1))).constData(), 0);
    const SyncResult second = m.sync(folder);
    EXPECT_EQ(actions(second), QList<Action>());
    ::chmod(QFile::encodeName(folder.file(m.fileOf(1))).constData(), 0600);
    EXPECT_EQ(QFileInfo(folder.file(m.fileOf(1))).lastModified(), before.lastModified());
    EXPECT_EQ(folder.conflicts(), QStringList());
}

// Every change on each side reaches the other: new, changed and deleted, both ways, and a
// second store on the same folder converges with the first.
TEST(VdirSync, NewChangedAndDeletedAlertsTravelBothWaysBetweenTwoStores)
{
    Machine desk, laptop;
    Folder folder;
    desk.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                    QStringLiteral("Dentist"));
    folder.put(QStringLiteral("server-1.ics"),
               event(QStringLiteral("server-1"), QStringLiteral("20270105T090000"),
                     QStringLiteral("Standup")));
    EXPECT_EQ(actions(desk.sync(folder)),
              (QList<Action>{Action::AddedToFolder, Action::AddedToStore}));
    EXPECT_EQ(actions(laptop.sync(folder)),
              (QList<Action>{Action::AddedToStore, Action::AddedToStore}));
    const QStringList both = {QStringLiteral("2027-01-05 09:00 AM Standup"),
                              QStringLiteral("2027-03-03 08:05 PM Dentist")};
    EXPECT_EQ(titles(*laptop.db), both);
    EXPECT_EQ(titles(*desk.db), both);
    EXPECT_EQ(folder.files().size(), 2);

    // The laptop changes the desk's alert and deletes the server's; the server changes
    // nothing: the desk takes both.
    laptop.exec(QStringLiteral("UPDATE Alerts SET AlertTime = '09:15 PM' WHERE AlertTitle = "
                               "'Dentist'"));
    laptop.exec(QStringLiteral("DELETE FROM Alerts WHERE AlertTitle = 'Standup'"));
    EXPECT_EQ(actions(laptop.sync(folder)),
              (QList<Action>{Action::ChangedInFolder, Action::DeletedFromFolder}));
    EXPECT_EQ(folder.files(), QStringList{desk.fileOf(1)});
    EXPECT_EQ(actions(desk.sync(folder)),
              (QList<Action>{Action::DeletedFromStore, Action::ChangedInStore}));
    EXPECT_EQ(titles(*desk.db), QStringList{QStringLiteral("2027-03-03 09:15 PM Dentist")});

    // A change made in the folder (by another calendar program) comes into both.
    folder.put(desk.fileOf(1), event(desk.fileOf(1).chopped(4), QStringLiteral("20270304T070000"),
                                     QStringLiteral("Dentist moved")));
    EXPECT_EQ(actions(desk.sync(folder)), QList<Action>{Action::ChangedInStore});
    EXPECT_EQ(actions(laptop.sync(folder)), QList<Action>{Action::ChangedInStore});
    EXPECT_EQ(titles(*laptop.db), QStringList{QStringLiteral("2027-03-04 07:00 AM Dentist moved")});

    // An event the folder turns into a recurring one changes the alert's kind.
    folder.put(desk.fileOf(1),
               event(desk.fileOf(1).chopped(4), QStringLiteral("20270304T070000"),
                     QStringLiteral("Dentist"), QStringLiteral("RRULE:FREQ=DAILY;COUNT=3\r\n")));
    EXPECT_EQ(actions(desk.sync(folder)), QList<Action>{Action::ChangedInStore});
    EXPECT_EQ(titles(*desk.db), QStringList{QStringLiteral("every 1/3 Dentist")});
    EXPECT_TRUE(desk.sync(folder).changes.isEmpty());
}

// A change on both sides keeps the side changed later and saves the other in the folder's
// conflicts; a change beats a delete on either side.
TEST(VdirSync, AConflictKeepsTheLaterChangeAndSavesTheOther)
{
    struct Case {
        const char *name;
        qint64 storeChanged;      // seconds since 1970
        const char *fileModified; // LAST-MODIFIED
        const char *kept;
        const char *lost;
    };
    const Case cases[] = {
        {"the store's later", 1900000000, "20270101T000000Z", "2027-03-03 10:00 PM Store side",
         "File side"},
        {"the file's later", 1700000000, "20270101T000000Z", "2027-03-03 06:00 AM File side",
         "Store side"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Machine m;
        Folder folder;
        m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
        m.sync(folder);
        const QString name = m.fileOf(1);
        m.exec(QStringLiteral("UPDATE Alerts SET AlertTime = '10:00 PM', AlertTitle = 'Store "
                              "side'"));
        m.changedAt(1, c.storeChanged);
        folder.put(name, event(name.chopped(4), QStringLiteral("20270303T060000"),
                               QStringLiteral("File side"),
                               QStringLiteral("LAST-MODIFIED:%1\r\n").arg(c.fileModified)));
        const SyncResult result = m.sync(folder);
        EXPECT_EQ(actions(result), QList<Action>{Action::Conflict});
        EXPECT_EQ(titles(*m.db), QStringList{QString::fromLatin1(c.kept)});
        ASSERT_EQ(folder.conflicts().size(), 1);
        const QByteArray saved =
            folder.get(QStringLiteral(".chimewell-conflicts/") + folder.conflicts().first());
        EXPECT_TRUE(saved.contains(c.lost));
        EXPECT_FALSE(folder.get(name).contains(c.lost));
        EXPECT_TRUE(m.sync(folder).changes.isEmpty());
    }

    // Deleted in the store, changed in the folder: the alert comes back.
    Machine m;
    Folder folder;
    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"), QStringLiteral("Gym"));
    folder.put(QStringLiteral("other.ics"), "not ours"); // the folder is never found empty
    m.sync(folder);
    m.exec(QStringLiteral("DELETE FROM Alerts"));
    folder.put(m.fileOf(1), event(m.fileOf(1).chopped(4), QStringLiteral("20270303T190000"),
                                  QStringLiteral("Gym")));
    EXPECT_EQ(actions(m.sync(folder)), QList<Action>{Action::Conflict});
    EXPECT_EQ(titles(*m.db), QStringList{QStringLiteral("2027-03-03 07:00 PM Gym")});

    // Deleted in the folder, changed in the store: the file comes back.
    QFile::remove(folder.file(m.fileOf(1)));
    m.exec(QStringLiteral("UPDATE Alerts SET AlertTitle = 'Gym class'"));
    EXPECT_EQ(actions(m.sync(folder)), QList<Action>{Action::Conflict});
    EXPECT_EQ(folder.files().size(), 2);
    EXPECT_TRUE(folder.get(m.fileOf(1)).contains("SUMMARY:Gym class"));
}

// Files Chimewell cannot hold (not iCalendar, a to-do without a time, a repeat it cannot
// keep) are told once and left as they are, whatever happens in the store.
TEST(VdirSync, FilesItCannotHoldAreToldOnceAndLeftAsTheyAre)
{
    Machine m;
    Folder folder;
    const QByteArray broken = "BEGIN:VCALENDAR\r\nthis is not iCalendar";
    const QByteArray todo = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
                            "BEGIN:VTODO\r\nUID:todo-1\r\nDTSTAMP:20261213T100000Z\r\n"
                            "SUMMARY:Buy milk\r\nEND:VTODO\r\nEND:VCALENDAR\r\n";
    const QByteArray endless =
        event(QStringLiteral("rdate"), QStringLiteral("20270105T090000"),
              QStringLiteral("Odd days"), QStringLiteral("RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n"));
    folder.put(QStringLiteral("broken.ics"), broken);
    folder.put(QStringLiteral("todo.ics"), todo);
    folder.put(QStringLiteral("odd.ics"), endless);
    folder.put(QStringLiteral("notes.txt"), "not a calendar item");
    const SyncResult first = m.sync(folder);
    EXPECT_EQ(actions(first), QList<Action>(3, Action::LeftAlone));
    for (const SyncResult::Change &c : first.changes)
        EXPECT_FALSE(c.detail.isEmpty()) << c.file.toStdString();
    EXPECT_TRUE(m.db->allOneTimeAlerts().isEmpty());

    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                 QStringLiteral("Dentist"));
    const SyncResult second = m.sync(folder);
    EXPECT_EQ(actions(second), QList<Action>{Action::AddedToFolder});
    EXPECT_EQ(second.filesLeftAlone, 3);
    EXPECT_EQ(folder.get(QStringLiteral("broken.ics")), broken);
    EXPECT_EQ(folder.get(QStringLiteral("todo.ics")), todo);
    EXPECT_EQ(folder.get(QStringLiteral("odd.ics")), endless);
    EXPECT_EQ(folder.get(QStringLiteral("notes.txt")), QByteArray("not a calendar item"));

    // An alert's file that stops parsing is told, and neither side is touched.
    folder.put(m.fileOf(1), broken);
    m.exec(QStringLiteral("UPDATE Alerts SET AlertTitle = 'Dentist!'"));
    EXPECT_EQ(actions(m.sync(folder)), QList<Action>{Action::LeftAlone});
    EXPECT_EQ(folder.get(m.fileOf(1)), broken);
    EXPECT_EQ(titles(*m.db), QStringList{QStringLiteral("2027-03-03 08:05 PM Dentist!")});
}

// A sync that stopped after writing files but before recording them (or a store that lost
// what it kept) is repaired by the next one: each alert keeps its one file, and nothing
// comes in twice.
TEST(VdirSync, FilesWrittenButNotRecordedAreTakenUpWithoutDuplicates)
{
    Machine m;
    Folder folder;
    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                 QStringLiteral("Dentist"));
    m.addRecurring({.date = QStringLiteral("2027-01-01"),
                    .time = QStringLiteral("09:00 AM"),
                    .endDate = QStringLiteral("2027-12-31"),
                    .endTime = QStringLiteral("09:00 AM"),
                    .frequency = 1,
                    .interval = 3,
                    .title = QStringLiteral("Pills")});
    folder.put(QStringLiteral("server-1.ics"),
               event(QStringLiteral("server-1"), QStringLiteral("20270105T090000"),
                     QStringLiteral("Standup")));
    m.sync(folder);
    const QStringList files = folder.files();
    const QStringList alerts = titles(*m.db);
    m.exec(QStringLiteral("DELETE FROM SyncItems WHERE Uid LIKE '%@chimewell'"));

    m.sync(folder);
    EXPECT_EQ(folder.files(), files);
    EXPECT_EQ(titles(*m.db), alerts);
    EXPECT_TRUE(m.sync(folder).changes.isEmpty());
}

// An alert's Ignore turned on, and off again, on one machine reaches the other through the
// folder, for both kinds of alert.
TEST(VdirSync, IgnoreTurnedOnAndOffTravels)
{
    Machine desk, laptop;
    Folder folder;
    desk.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                    QStringLiteral("Dentist"));
    desk.addRecurring({.date = QStringLiteral("2027-01-01"),
                       .time = QStringLiteral("09:00 AM"),
                       .endDate = QStringLiteral("2027-12-31"),
                       .endTime = QStringLiteral("09:00 AM"),
                       .frequency = 1,
                       .interval = 3,
                       .title = QStringLiteral("Pills")});
    desk.sync(folder);
    laptop.sync(folder);
    const auto ignored = [](const AlertDb &db) {
        return QList<bool>{db.allOneTimeAlerts().value(0).Ignore,
                           db.allRecurringAlerts().value(0).Ignore};
    };
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        desk.exec(QStringLiteral("UPDATE Alerts SET \"Ignore\" = ?"), {int(on)});
        desk.exec(QStringLiteral("UPDATE MultiAlerts SET \"Ignore\" = ?"), {int(on)});
        EXPECT_EQ(actions(desk.sync(folder)),
                  (QList<Action>{Action::ChangedInFolder, Action::ChangedInFolder}));
        EXPECT_EQ(folder.get(desk.fileOf(1)).contains("X-CHIMEWELL-IGNORE:TRUE"), on);
        EXPECT_EQ(actions(laptop.sync(folder)),
                  (QList<Action>{Action::ChangedInStore, Action::ChangedInStore}));
        EXPECT_EQ(ignored(*laptop.db), (QList<bool>{on, on}));
        EXPECT_TRUE(laptop.sync(folder).changes.isEmpty());
        EXPECT_TRUE(desk.sync(folder).changes.isEmpty());
    }
}

// A folder found empty after it held alerts' files (made anew, a disk not mounted) changes
// nothing on either side and names the way out; the refill writes every alert back as the
// file it was, the other program's event under its own UID. A folder emptied of files whose
// alerts are all gone from the store has nothing to lose and syncs as any other.
TEST(VdirSync, AnEmptiedFolderIsRefusedUntilARefillWritesEveryAlertBack)
{
    Machine m;
    Folder folder;
    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                 QStringLiteral("Dentist"));
    folder.put(QStringLiteral("phone-event.ics"),
               event(QStringLiteral("9f1c-phone"), QStringLiteral("20270105T090000"),
                     QStringLiteral("Standup")));
    folder.put(QStringLiteral("not-ours.ics"), "not iCalendar");
    m.sync(folder);
    const QStringList files = folder.files();
    const QStringList alerts = titles(*m.db);
    ASSERT_EQ(files.size(), 3);

    for (const QString &file : files)
        QFile::remove(folder.file(file));
    const SyncResult refused = m.sync(folder);
    EXPECT_EQ(refused.error,
              QStringLiteral("The calendar folder %1 is empty, though it held the files of 2 "
                             "alerts at the last sync (a folder made anew, or on a disk not "
                             "mounted?); \"chimewell sync --refill %1\" writes every alert back "
                             "to it under its own UID.")
                  .arg(folder.path));
    EXPECT_TRUE(refused.changes.isEmpty());
    EXPECT_EQ(folder.files(), QStringList());
    EXPECT_EQ(titles(*m.db), alerts);
    EXPECT_EQ(m.sync(folder).error, refused.error); // until the user says

    const SyncResult refill = VdirSync(m.state).run(folder.path, VdirSync::Mode::Refill);
    EXPECT_EQ(refill.error, QString());
    EXPECT_EQ(actions(refill), (QList<Action>{Action::AddedToFolder, Action::AddedToFolder}));
    EXPECT_EQ(folder.files(), (QStringList{m.fileOf(1), QStringLiteral("phone-event.ics")}));
    EXPECT_TRUE(folder.get(QStringLiteral("phone-event.ics")).contains("UID:9f1c-phone\r\n"));
    EXPECT_EQ(titles(*m.db), alerts);
    EXPECT_TRUE(m.sync(folder).changes.isEmpty());

    // Every alert deleted in the store, then the folder emptied: nothing to keep.
    m.exec(QStringLiteral("DELETE FROM Alerts"));
    for (const QString &file : folder.files())
        QFile::remove(folder.file(file));
    const SyncResult nothingHeld = m.sync(folder);
    EXPECT_EQ(nothingHeld.error, QString());
    EXPECT_TRUE(nothingHeld.changes.isEmpty());
    m.addOneTime(QStringLiteral("2027-04-04"), QStringLiteral("09:00 AM"), QStringLiteral("Gym"));
    EXPECT_EQ(actions(m.sync(folder)), QList<Action>{Action::AddedToFolder});
}

// Every .ics entry the sync does not read is told with why, at each sync: a link (never
// followed), a folder, a file too large to be an event.
TEST(VdirSync, EntriesItDoesNotReadAreToldWithWhy)
{
    Machine m;
    Folder folder;
    folder.put(QStringLiteral("ours.ics"),
               event(QStringLiteral("ours"), QStringLiteral("20270105T090000"),
                     QStringLiteral("Standup")));
    const QString outside = folder.dir.filePath(QStringLiteral("outside.ics"));
    QFile::copy(folder.file(QStringLiteral("ours.ics")), outside);
    ASSERT_TRUE(QFile::link(outside, folder.file(QStringLiteral("link.ics"))));
    ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("gone")),
                            folder.file(QStringLiteral("broken.ics"))));
    QDir().mkpath(folder.file(QStringLiteral("sub.ics")));
    folder.put(QStringLiteral("huge.ics"), QByteArray(VdirFolder::fileLimit + 1, 'x'));

    const QString link = QStringLiteral(
        "it is a symbolic link, which Chimewell does not follow: the folder's events are its "
        "own files");
    const QList<QStringList> told = {
        {QStringLiteral("broken.ics"), link},
        {QStringLiteral("huge.ics"),
         QStringLiteral("it is larger than the 4 MiB an event may hold")},
        {QStringLiteral("link.ics"), link},
        {QStringLiteral("sub.ics"), QStringLiteral("it is a folder")},
    };
    for (int run = 0; run < 2; ++run) {
        const SyncResult result = m.sync(folder);
        QList<QStringList> skipped;
        for (const SyncResult::Change &c : result.changes)
            if (c.action == Action::LeftAlone)
                skipped.append({c.file, c.detail});
        EXPECT_EQ(skipped, told);
        EXPECT_EQ(SyncResult::lineOf(result.changes.first()),
                  QStringLiteral("left alone: broken.ics: ") + link);
    }
    EXPECT_EQ(titles(*m.db), QStringList{QStringLiteral("2027-01-05 09:00 AM Standup")});
}

// With a vdirsyncer pair, vdirsyncer runs before the merge, so that the merge meets what
// it fetched, and after it when the merge wrote to the folder. Failing, it is told in one
// line and the folder is synced all the same.
TEST(VdirSync, RunsVdirsyncerBeforeTheMergeAndAfterItsWrites)
{
    Machine m;
    Folder folder;
    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                 QStringLiteral("Dentist"));
    const QByteArray phone = event(QStringLiteral("phone-1"), QStringLiteral("20270105T090000"),
                                   QStringLiteral("Standup"));
    {
        // Its first run fetches the phone's event.
        const FakeVdirsyncer fake(
            "[ -e '" + QFile::encodeName(folder.file(QStringLiteral("phone-1.ics"))) +
            "' ] || printf '%s' '" + phone + "' > '" +
            QFile::encodeName(folder.file(QStringLiteral("phone-1.ics"))) + "'\n");
        const SyncResult first =
            VdirSync(m.state).run(folder.path, VdirSync::Mode::Sync, QStringLiteral("chimewell"));
        EXPECT_EQ(actions(first), (QList<Action>{Action::AddedToFolder, Action::AddedToStore}));
        EXPECT_EQ(first.vdirsyncer, QStringList());
        EXPECT_EQ(fake.calls(), QByteArray("sync chimewell\nsync chimewell\n"));
        const SyncResult nothing =
            VdirSync(m.state).run(folder.path, VdirSync::Mode::Sync, QStringLiteral("chimewell"));
        EXPECT_TRUE(nothing.changes.isEmpty());
        EXPECT_EQ(fake.calls(), QByteArray("sync chimewell\nsync chimewell\nsync chimewell\n"));
    }
    const FakeVdirsyncer failing("echo 'error: Unknown pair: chimewell' >&2\nexit 1\n");
    m.addOneTime(QStringLiteral("2027-04-04"), QStringLiteral("09:00 AM"), QStringLiteral("Gym"));
    const SyncResult result =
        VdirSync(m.state).run(folder.path, VdirSync::Mode::Sync, QStringLiteral("chimewell"));
    EXPECT_EQ(actions(result), QList<Action>{Action::AddedToFolder});
    const QString told =
        QStringLiteral("vdirsyncer sync chimewell failed (exit status 1): Unknown pair: chimewell");
    EXPECT_EQ(result.vdirsyncer, (QStringList{told, told}));

    // Before a refill of the emptied folder, vdirsyncer would only refuse it: it runs after.
    for (const QString &file : folder.files())
        QFile::remove(folder.file(file));
    const SyncResult refill =
        VdirSync(m.state).run(folder.path, VdirSync::Mode::Refill, QStringLiteral("chimewell"));
    EXPECT_EQ(folder.files().size(), 3);
    EXPECT_EQ(refill.vdirsyncer, QStringList{told});
    EXPECT_EQ(failing.calls().count('\n'), 3);
}

// One sync of a store at a time: a second one waits for the first and then tells what it
// did itself; one that waits too long syncs nothing and says why.
TEST(VdirSync, ASecondSyncWaitsForTheFirst)
{
    Machine m;
    Folder folder;
    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                 QStringLiteral("Dentist"));
    QLockFile held(m.path + QStringLiteral(".sync-lock"));
    ASSERT_TRUE(held.tryLock());
    const SyncResult late = VdirSync(m.state, 200).run(folder.path);
    EXPECT_EQ(late.error, QStringLiteral("Another sync of this store is running (the program's "
                                         "or a command's) and did not finish within 0.2 s."));
    EXPECT_EQ(folder.files(), QStringList());

    std::thread other([&held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        held.unlock();
    });
    const SyncResult waited = VdirSync(m.state, 10000).run(folder.path);
    other.join();
    EXPECT_EQ(waited.error, QString());
    EXPECT_EQ(actions(waited), QList<Action>{Action::AddedToFolder});

    // What a sync says of itself as a whole has no subject before it.
    EXPECT_EQ(SyncResult::lineOf({Action::LeftAlone, {}, {}, QStringLiteral("another sync")}),
              QStringLiteral("left alone: another sync"));
}

// A folder that cannot be used is told with its cause, and nothing is synced.
TEST(VdirSync, AMissingFolderIsToldAndNothingIsSynced)
{
    Machine m;
    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                 QStringLiteral("Dentist"));
    Folder folder;
    const QString missing = folder.path + QStringLiteral("/gone");
    const SyncResult result = VdirSync(m.state).run(missing);
    EXPECT_EQ(result.error, QStringLiteral("The calendar folder %1 does not exist.").arg(missing));
    EXPECT_TRUE(result.changes.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

namespace {

// The phone's zone is the machine's own here, as it mostly is.
const auto *const berlin = ::testing::AddGlobalTestEnvironment(new BerlinTime);

// An event as a phone writes it: in its own zone, with an end, a place, guests, its own
// alarms and lines of its own.
QByteArray phoneEvent()
{
    return QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Phone//EN\r\n"
                      "BEGIN:VEVENT\r\n"
                      "UID:phone-1@example.org\r\n"
                      "DTSTAMP:20261213T100000Z\r\n"
                      "DTSTART;TZID=Europe/Berlin:20270310T090000\r\n"
                      "DTEND;TZID=Europe/Berlin:20270310T100000\r\n"
                      "SUMMARY:Planning\r\n"
                      "LOCATION:Room 4\r\n"
                      "ATTENDEE;CN=Bob;PARTSTAT=ACCEPTED:mailto:bob@example.org\r\n"
                      "X-PHONE-COLOR:green\r\n"
                      "BEGIN:VALARM\r\nACTION:AUDIO\r\nTRIGGER:-PT10M\r\nEND:VALARM\r\n"
                      "BEGIN:VALARM\r\nACTION:EMAIL\r\nSUMMARY:Soon\r\nDESCRIPTION:Soon\r\n"
                      "ATTENDEE:mailto:ada@example.org\r\nTRIGGER:-P1D\r\nEND:VALARM\r\n"
                      "END:VEVENT\r\nEND:VCALENDAR\r\n");
}

// The lines of a file without the ones a change of title and start rewrites.
QByteArray untouched(QByteArray text)
{
    for (const char *name :
         {"SUMMARY:", "DTSTART;", "DTEND;", "DTSTAMP:", "LAST-MODIFIED:", "SEQUENCE:"}) {
        const qsizetype at = text.indexOf(QByteArray("\r\n") + name);
        if (at >= 0)
            text.remove(at + 2, text.indexOf("\r\n", at + 2) - at);
    }
    return text;
}

QByteArray keptText(Machine &m, int recNo)
{
    const auto event = KeptEvents(*m.db).find(false, recNo);
    return event ? event->text : QByteArray("<none>");
}

} // namespace

// The phone's event comes in with its text and UID kept. An alert synced before events were
// kept (its text emptied, as a migrated store has it) takes its file's text at the next sync
// without writing it. A change made here (title, and the alert ten minutes later) rewrites
// only the title and the start, which stays in the event's zone, with the end moved as much;
// the place, the guests, the other alarms and the phone's own line stay byte for byte, under
// the same UID and file.
TEST(VdirSync, AChangeMadeHereKeepsWhatThePhoneWrote)
{
    Machine m;
    Folder folder;
    folder.put(QStringLiteral("phone-1.ics"), phoneEvent());
    EXPECT_EQ(actions(m.sync(folder)), QList<Action>{Action::AddedToStore});
    EXPECT_EQ(titles(*m.db), QStringList{"2027-03-10 08:50 AM Planning"});
    EXPECT_EQ(KeptEvents(*m.db).find(false, 1)->uid, QStringLiteral("phone-1@example.org"));
    EXPECT_EQ(keptText(m, 1), phoneEvent());

    m.exec(QStringLiteral("UPDATE KeptEvents SET EventText = x''"));
    const QDateTime written = QFileInfo(folder.file(QStringLiteral("phone-1.ics"))).lastModified();
    EXPECT_TRUE(m.sync(folder).changes.isEmpty());
    EXPECT_EQ(keptText(m, 1), phoneEvent());
    EXPECT_EQ(QFileInfo(folder.file(QStringLiteral("phone-1.ics"))).lastModified(), written);

    m.exec(QStringLiteral("UPDATE Alerts SET AlertTitle = 'Planning moved', "
                          "AlertTime = '09:00 AM'"));
    EXPECT_EQ(actions(m.sync(folder)), QList<Action>{Action::ChangedInFolder});
    EXPECT_EQ(folder.files(), QStringList{"phone-1.ics"});
    const QByteArray file = folder.get(QStringLiteral("phone-1.ics"));
    EXPECT_EQ(untouched(file), untouched(phoneEvent())) << file.toStdString();
    EXPECT_TRUE(file.contains("\r\nDTSTART;TZID=Europe/Berlin:20270310T091000\r\n"));
    EXPECT_TRUE(file.contains("\r\nDTEND;TZID=Europe/Berlin:20270310T101000\r\n"));
    EXPECT_TRUE(file.contains("\r\nSUMMARY:Planning moved\r\n"));
    EXPECT_TRUE(file.contains("\r\nSEQUENCE:1\r\n"));
    EXPECT_EQ(keptText(m, 1), file);
    EXPECT_TRUE(m.sync(folder).changes.isEmpty());
}

// A copy of the folder, or a copy of the store synced to a new folder, brings no second
// copy of anything: each file is recognised by the UID its alert keeps, Chimewell's own
// alerts and the phone's alike.
TEST(VdirSync, ACopiedFolderOrStoreMakesNoSecondCopies)
{
    Machine m;
    Folder folder;
    m.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                 QStringLiteral("Dentist"));
    folder.put(QStringLiteral("phone-1.ics"), phoneEvent());
    m.sync(folder);
    const QStringList alerts = titles(*m.db);
    const QStringList files = folder.files();

    Folder copy;
    for (const QString &name : files)
        copy.put(name, folder.get(name));
    const SyncResult toCopy = m.sync(copy);
    EXPECT_FALSE(actions(toCopy).contains(Action::AddedToStore));
    EXPECT_FALSE(actions(toCopy).contains(Action::AddedToFolder));
    EXPECT_EQ(titles(*m.db), alerts);
    EXPECT_EQ(copy.files(), files);
    EXPECT_EQ(copy.get(QStringLiteral("phone-1.ics")), phoneEvent());

    // The store copied: the copy fills a new folder, which the first store then syncs with.
    QTemporaryDir elsewhere;
    const QString copiedStore = elsewhere.filePath(QStringLiteral("Nudgery.mdb"));
    ASSERT_TRUE(QFile::copy(m.path, copiedStore));
    Folder fresh;
    {
        AlertDb db(copiedStore);
        SharedState state(db, m.clock, m.boxes);
        VdirSync(state).run(fresh.path);
    }
    ASSERT_EQ(fresh.files().size(), 2);
    const SyncResult toFresh = m.sync(fresh);
    EXPECT_FALSE(actions(toFresh).contains(Action::AddedToStore));
    EXPECT_FALSE(actions(toFresh).contains(Action::AddedToFolder));
    EXPECT_EQ(titles(*m.db), alerts);
    EXPECT_EQ(fresh.files().size(), 2);
}

// An alert made recurring here (a change of kind, a new RecNo) stays the same event: its file
// is rewritten in place with the repeat added, under the same UID, with nothing deleted or
// added on either side.
TEST(VdirSync, AnAlertThatChangesKindKeepsItsFile)
{
    Machine m;
    Folder folder;
    folder.put(QStringLiteral("phone-1.ics"), phoneEvent());
    m.sync(folder);
    AlertRecord recurring;
    recurring.MultiAlert = true;
    recurring.AlertDate = QDate(2027, 3, 10);
    recurring.AlertTime = QStringLiteral("08:50 AM");
    recurring.AlertEndDate = QDate(2027, 3, 12);
    recurring.AlertEndTime = QStringLiteral("08:50 AM");
    recurring.AlertTitle = QStringLiteral("Planning");
    recurring.AlertFrequency = 1;
    recurring.AlertInterval = 3; // days
    m.db->replaceAlert(false, 1, recurring);

    EXPECT_EQ(actions(m.sync(folder)), QList<Action>{Action::ChangedInFolder});
    EXPECT_EQ(folder.files(), QStringList{"phone-1.ics"});
    const QByteArray file = folder.get(QStringLiteral("phone-1.ics"));
    EXPECT_TRUE(file.contains("\r\nUID:phone-1@example.org\r\n"));
    EXPECT_TRUE(file.contains("\r\nRRULE:FREQ=DAILY;UNTIL=20270312T080059Z\r\n"))
        << file.toStdString();
    EXPECT_TRUE(file.contains("\r\nLOCATION:Room 4\r\n"));
    EXPECT_EQ(titles(*m.db), QStringList{"every 1/3 Planning"});
    EXPECT_TRUE(m.sync(folder).changes.isEmpty());
}
