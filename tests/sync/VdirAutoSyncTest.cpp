#include "support/FakeVdirsyncer.h"
#include "support/TestStore.h"

#include "store/AlertRecord.h"
#include "store/WriteTransaction.h"
#include "sync/SyncLedger.h"
#include "sync/VdirAutoSync.h"
#include "sync/VdirSync.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.ics")}, QDir::Files);
}

AlertRecord oneTime(const QString &title)
{
    AlertRecord r;
    r.AlertDate = QDate(2027, 3, 3);
    r.AlertTime = QStringLiteral("08:05 PM");
    r.AlertTitle = title;
    return r;
}

} // namespace

// Once told the folder, the program syncs at its start, soon after a change in the folder
// and after its own changes; a folder that vanishes is told once, and the sync goes on
// when it is back.
TEST(VdirAutoSync, SyncsAtStartOnFolderChangesAndAfterItsOwnWrites)
{
    TestStore store;
    const QString folder = store.dir.filePath(QStringLiteral("calendar"));
    QDir().mkpath(folder);
    store.db->insertAlert(oneTime(QStringLiteral("Dentist")), false);
    {
        WriteTransaction transaction(*store.db);
        SyncLedger(*store.db).setFolder(folder);
        transaction.commit();
    }
    VdirAutoSync sync(store.state, 50, 200);
    sync.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return filesIn(folder).size() == 1; }, 5000));

    QFile file(folder + QStringLiteral("/server-1.ics"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\nBEGIN:VEVENT\r\n"
               "UID:server-1\r\nDTSTAMP:20261213T100000Z\r\nDTSTART:20270105T090000\r\n"
               "SUMMARY:Standup\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    file.close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.db->allOneTimeAlerts().size() == 2; }, 5000));

    store.db->insertAlert(oneTime(QStringLiteral("Gym")), false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return filesIn(folder).size() == 3; }, 5000));

    store.boxes.expect(QStringLiteral("Chimewell Calendar Folder"));
    QDir(folder).removeRecursively();
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.boxes.shown.size() == 1; }, 5000));
    QTest::qWait(600); // several looks at the vanished folder: told once
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_TRUE(store.boxes.shown.first().text.startsWith(
        QStringLiteral("The calendar folder %1 does not exist.").arg(folder)));

    // Back empty: told once as the vanished folder was, nothing changed on either side;
    // once refilled, the sync goes on.
    store.boxes.expect(QStringLiteral("Chimewell Calendar Folder"));
    QDir().mkpath(folder);
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.boxes.shown.size() == 2; }, 5000));
    QTest::qWait(600);
    ASSERT_EQ(store.boxes.shown.size(), 2);
    EXPECT_TRUE(store.boxes.shown.last().text.startsWith(
        QStringLiteral("The calendar folder %1 is empty").arg(folder)));
    EXPECT_EQ(filesIn(folder).size(), 0);
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 3);

    VdirSync(store.state).run(folder, VdirSync::Mode::Refill);
    store.db->insertAlert(oneTime(QStringLiteral("Swim")), false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return filesIn(folder).size() == 4; }, 5000));
    EXPECT_EQ(store.boxes.shown.size(), 2);
}

// The sync runs off the program's thread: while vdirsyncer (run before the merge, with the
// pair kept beside the folder) has not answered, the program's events go on; a change
// meanwhile is synced once the first sync is done.
TEST(VdirAutoSync, TheProgramNeverWaitsOnASync)
{
    TestStore store;
    const QString folder = store.dir.filePath(QStringLiteral("calendar"));
    QDir().mkpath(folder);
    store.db->insertAlert(oneTime(QStringLiteral("Dentist")), false);
    const QString release = store.dir.filePath(QStringLiteral("release"));
    const FakeVdirsyncer fake("n=0; while [ ! -e '" + QFile::encodeName(release) +
                              "' ] && [ $n -lt 200 ]; do sleep 0.1; n=$((n+1)); done\n");
    {
        WriteTransaction transaction(*store.db);
        SyncLedger ledger(*store.db);
        ledger.setFolder(folder);
        ledger.setPair(QStringLiteral("phone"));
        transaction.commit();
    }
    VdirAutoSync sync(store.state, 50, 200);
    sync.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return fake.calls() == "sync phone\n"; }, 5000));
    bool ticked = false;
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked; }, 1000));
    store.db->insertAlert(oneTime(QStringLiteral("Gym")), false);
    EXPECT_EQ(filesIn(folder).size(), 0);

    QFile(release).open(QIODevice::WriteOnly);
    EXPECT_TRUE(QTest::qWaitFor([&] { return filesIn(folder).size() == 2; }, 10000));
    EXPECT_EQ(store.boxes.shown.size(), 0);
}

// vdirsyncer failing is told once, in its own words, and the folder is synced all the same.
TEST(VdirAutoSync, TellsVdirsyncerFailingOnce)
{
    TestStore store;
    const QString folder = store.dir.filePath(QStringLiteral("calendar"));
    QDir().mkpath(folder);
    store.db->insertAlert(oneTime(QStringLiteral("Dentist")), false);
    const FakeVdirsyncer fake("echo 'error: Unknown pair: phone' >&2\nexit 1\n");
    {
        WriteTransaction transaction(*store.db);
        SyncLedger ledger(*store.db);
        ledger.setFolder(folder);
        ledger.setPair(QStringLiteral("phone"));
        transaction.commit();
    }
    store.boxes.expect(QStringLiteral("Chimewell Calendar Folder"));
    VdirAutoSync sync(store.state, 50, 200);
    sync.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return filesIn(folder).size() == 1; }, 5000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return store.boxes.shown.size() == 1; }, 5000));
    store.db->insertAlert(oneTime(QStringLiteral("Gym")), false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return filesIn(folder).size() == 2; }, 5000));
    QTest::qWait(300);
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_TRUE(store.boxes.shown.first().text.startsWith(
        QStringLiteral("vdirsyncer sync phone failed (exit status 1): Unknown pair: phone\n\n"
                       "Your alerts and the folder are kept as they are.")));
}
