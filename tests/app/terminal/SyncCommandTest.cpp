/*
 * Tests the sync command through runChimewell, against a TestStore and a calendar folder beside
 * it. Each change is a line on stderr and the summary goes to stdout. --enable keeps a folder and
 * a vdirsyncer pair for later syncs, and --disable forgets them. Exit 0 is a sync done, 1 a folder
 * or vdirsyncer run that failed, and 2 wrong arguments. FakeVdirsyncer is given a shell script to
 * run and records the arguments of each call.
 */
#include "TerminalRun.h"
#include "support/FakeVdirsyncer.h"
#include "support/TestStore.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// A sync prints one line per change and the summary (or JSON); --enable keeps the folder,
// which a sync without one then uses, and --disable forgets it.
TEST(SyncCommand, SyncsTellsEachChangeAndKeepsTheFolderToSyncWith)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const QString folder = store.dir.filePath(QStringLiteral("calendar"));
    QDir().mkpath(folder);
    // The file an alert is written to carries the alert's number, 1 here, and the store's id.
    const QString file = QStringLiteral("alert-1-%1@chimewell.ics").arg(store.db->storeId());

    // The folder starts empty, so the first sync only adds to it.
    const TerminalRun first = runChimewell({"sync", folder}, store.path, store.clock);
    EXPECT_EQ(first.code, 0);
    EXPECT_EQ(first.err,
              QStringLiteral("chimewell sync: added to the folder: \"Dentist\" (%1)\n").arg(file));
    EXPECT_EQ(first.out, QStringLiteral("Synced with %1: in the store 0 added, 0 changed, 0 "
                                        "deleted; in the folder 1 added, 0 changed, 0 deleted; 0 "
                                        "conflicts; 0 left alone.\n")
                             .arg(folder));
    EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + file));

    EXPECT_EQ(runChimewell({"sync", "--enable", folder}, store.path, store.clock).code, 0);
    QFile other(folder + QStringLiteral("/other.ics")); // the folder is not found empty
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    // The alert's file goes while other.ics keeps the folder from reading as emptied. The next
    // sync therefore takes the loss as a deletion and carries it into the store.
    QFile::remove(folder + QLatin1Char('/') + file);
    // No folder is named, so the one kept by --enable is used and named in the report.
    const TerminalRun json = runChimewell({"sync", "--json"}, store.path, store.clock);
    EXPECT_EQ(json.code, 0);
    const QJsonObject report = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(report.value(QStringLiteral("folder")).toString(), folder);
    EXPECT_EQ(report.value(QStringLiteral("store")).toObject().value(QStringLiteral("deleted")), 1);
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());

    EXPECT_EQ(runChimewell({"sync", "--disable"}, store.path, store.clock).code, 0);
    // With nothing kept, a sync without a folder is a wrong argument, exit 2.
    EXPECT_EQ(runChimewell({"sync"}, store.path, store.clock).code, 2);
}

// An emptied folder is told in one line with the way out, exit 1; --refill writes the
// alert back.
TEST(SyncCommand, AnEmptiedFolderFailsUntilRefilled)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const QString folder = store.dir.filePath(QStringLiteral("calendar"));
    QDir().mkpath(folder);
    ASSERT_EQ(runChimewell({"sync", folder}, store.path, store.clock).code, 0);
    const QString file = QStringLiteral("alert-1-%1@chimewell.ics").arg(store.db->storeId());
    // The only file goes, so the folder is empty though it held one alert at the last sync.
    QFile::remove(folder + QLatin1Char('/') + file);

    const TerminalRun emptied = runChimewell({"sync", folder}, store.path, store.clock);
    EXPECT_EQ(emptied.code, 1);
    EXPECT_EQ(emptied.out, QString());
    EXPECT_EQ(emptied.err,
              QStringLiteral("chimewell sync: The calendar folder %1 is empty, though it held the "
                             "files of 1 alert at the last sync (a folder made anew, or on a disk "
                             "not mounted?); \"chimewell sync --refill %1\" writes every alert "
                             "back to it under its own UID. Nothing was synced.\n")
                  .arg(folder));
    // The refused sync deleted nothing in the store.
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 1);

    // --refill writes the alert back under the same file name.
    const TerminalRun refill = runChimewell({"sync", "--refill", folder}, store.path, store.clock);
    EXPECT_EQ(refill.code, 0);
    EXPECT_EQ(refill.err,
              QStringLiteral("chimewell sync: added to the folder: \"Dentist\" (%1)\n").arg(file));
    EXPECT_TRUE(QFile::exists(folder + QLatin1Char('/') + file));
}

// --vdirsyncer runs vdirsyncer around the sync; kept by --enable, it is run by a sync
// without a folder too. Failing, it is told in its own words after the folder's changes,
// and the exit status is 1: the server is not in step.
TEST(SyncCommand, RunsVdirsyncerAndTellsItsFailure)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const QString folder = store.dir.filePath(QStringLiteral("calendar"));
    QDir().mkpath(folder);
    // Its script prints an error line and exits 1.
    const FakeVdirsyncer fake("echo 'error: pair phone: the server said 503' >&2\nexit 1\n");
    // The "error: " prefix of the script's line is left off the line told.
    const QString told = QStringLiteral(
        "chimewell sync: vdirsyncer sync phone failed (exit status 1): pair phone: the server "
        "said 503\n");

    // vdirsyncer runs before the sync and after it, so its failure is told twice, after the line
    // of the change. The sync itself still happens and its summary is printed, yet the exit status
    // is 1.
    const TerminalRun first =
        runChimewell({"sync", folder, "--vdirsyncer", "phone"}, store.path, store.clock);
    EXPECT_EQ(first.code, 1);
    EXPECT_EQ(first.err, QStringLiteral("chimewell sync: added to the folder: \"Dentist\" "
                                        "(alert-1-%1@chimewell.ics)\n")
                                 .arg(store.db->storeId()) +
                             told + told);
    EXPECT_TRUE(first.out.startsWith(QStringLiteral("Synced with ")));

    const TerminalRun enable = runChimewell({"sync", "--enable", folder, "--vdirsyncer", "phone"},
                                            store.path, store.clock);
    EXPECT_EQ(enable.code, 0);
    EXPECT_TRUE(enable.out.contains(QStringLiteral("runs vdirsyncer sync phone before and after")));
    // With the folder and pair kept, a bare sync uses both.
    const TerminalRun kept = runChimewell({"sync"}, store.path, store.clock);
    EXPECT_EQ(kept.code, 1);
    EXPECT_EQ(kept.err, told); // nothing changed: vdirsyncer ran before the sync only
    // Two calls come from the first sync, none from --enable, and one from the kept sync.
    EXPECT_EQ(fake.calls(), QByteArray("sync phone\nsync phone\nsync phone\n"));

    ASSERT_EQ(runChimewell({"sync", "--disable"}, store.path, store.clock).code, 0);
    ASSERT_EQ(runChimewell({"sync", folder}, store.path, store.clock).code, 0);
    // After --disable the pair is forgotten too, so a sync that names the folder makes no call.
    EXPECT_EQ(fake.calls().count('\n'), 3);
}

// Wrong arguments are refused (2); a folder that cannot be used is told (1); neither
// changes the store.
TEST(SyncCommand, RefusesWrongArgumentsAndAFolderItCannotUse)
{
    TestStore store;
    const QString missing = store.dir.filePath(QStringLiteral("none"));
    const QString plainFile = store.dir.filePath(QStringLiteral("file.ics"));
    // An empty file, so the path exists but is not a folder.
    QFile(plainFile).open(QIODevice::WriteOnly);
    struct Case {
        QStringList line;
        int code;
        QString says;
    };
    // Argument errors exit 2. A folder that is missing or is a file exits 1, and with --enable it
    // is not kept.
    const QList<Case> cases = {
        {{"sync"}, 2, "sync needs the calendar folder to sync with (or one set with --enable)"},
        {{"sync", "a", "b"}, 2, "unexpected argument: b"},
        {{"sync", "--enable"}, 2, "--enable needs the calendar folder to sync with"},
        {{"sync", "--disable", "a"}, 2, "--disable takes no folder"},
        {{"sync", "--enable", "a", "--disable"}, 2, "--enable and --disable cannot go together"},
        {{"sync", "--enable", "a", "--refill"}, 2, "--refill goes with a sync, not with --enable"},
        {{"sync", "--disable", "--vdirsyncer", "p"},
         2,
         "--vdirsyncer goes with a sync or --enable"},
        {{"sync", "a", "--vdirsyncer"}, 2, "--vdirsyncer needs a vdirsyncer pair"},
        {{"sync", missing},
         1,
         QStringLiteral("The calendar folder %1 does not exist. Nothing was synced.").arg(missing)},
        {{"sync", plainFile},
         1,
         QStringLiteral("%1 is not a folder. Nothing was synced.").arg(plainFile)},
        {{"sync", "--enable", missing},
         1,
         QStringLiteral("The calendar folder %1 does not exist. It was not kept.").arg(missing)},
    };
    for (const Case &c : cases) {
        const TerminalRun run = runChimewell(c.line, store.path, store.clock);
        EXPECT_EQ(run.code, c.code) << c.line.join(' ').toStdString();
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("chimewell sync: ") + c.says))
            << run.err.toStdString();
        EXPECT_EQ(run.out, QString());
    }
    // Not even --enable made the missing folder.
    EXPECT_FALSE(QFileInfo::exists(missing));
}
