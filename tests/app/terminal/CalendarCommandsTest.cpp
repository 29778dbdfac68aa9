/*
 * Runs export and import through the terminal, then checks the file they exchange, what each
 * prints on stdout and stderr, the exit statuses and what each store ends up holding. Export reads
 * one TestStore and writes an iCalendar file or stdout; import reads such a file into another
 * store. Import first asks a question that --yes answers Yes; without --yes it is answered No and
 * nothing is stored. Export brings a version-1 store to the current version before reading it, and
 * reports a missing store without making one.
 */
#include "TerminalRun.h"
#include "store/StoreVersions.h"
#include "support/Files.h"
#include "support/TestStore.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Two CRLF-ended events: a single one at 20:05 on 3 March 2027, which matches the Dentist alert
// the first test imports, and one repeating daily three times.
const QByteArray twoEvents = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\n"
                             "BEGIN:VEVENT\r\nUID:1\r\nDTSTART:20270303T200500\r\n"
                             "SUMMARY:Dentist\r\nEND:VEVENT\r\n"
                             "BEGIN:VEVENT\r\nUID:2\r\nDTSTART:20270304T100000\r\n"
                             "RRULE:FREQ=DAILY;COUNT=3\r\nSUMMARY:Pills\r\nEND:VEVENT\r\n"
                             "END:VCALENDAR\r\n";

} // namespace

// export writes a private file (or stdout) that import brings into another store: asked
// first, one line per event on stderr, the summary or the JSON report on stdout.
TEST(CalendarCommands, ExportThenImportIntoAnotherStore)
{
    TestStore from;
    from.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                    QStringLiteral("Dentist"));
    const QString file = from.dir.filePath(QStringLiteral("alerts.ics"));
    const TerminalRun exported = runChimewell({"export", file}, from.path, from.clock);
    EXPECT_EQ(exported.code, 0);
    EXPECT_EQ(exported.err, QStringLiteral("chimewell export: exported 1 alert to %1\n").arg(file));
    // The exported file is readable and writable by its owner only.
    EXPECT_EQ(modeOf(file), 0600);
    const TerminalRun toStdout = runChimewell({"export"}, from.path, from.clock);
    EXPECT_TRUE(toStdout.out.startsWith(QLatin1String("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n")));
    // Export to stdout gives the same bytes as export to a file.
    EXPECT_EQ(toStdout.out.toUtf8(), bytesOf(file));

    TestStore into;
    // A separate, fresh store receives the exported file.
    const TerminalRun imported = runChimewell({"import", file, "--yes"}, into.path, into.clock);
    EXPECT_EQ(imported.code, 0);
    EXPECT_EQ(imported.err,
              QLatin1String("chimewell import: Import Alerts: Import 1 Alert? (answered Yes by "
                            "--yes)\nchimewell import: event 1 \"Dentist\" (3/3/2027 08:05 PM): "
                            "imported\n"));
    // The summary counts alerts and events separately, and splits the outcomes four ways.
    EXPECT_EQ(imported.out, QLatin1String("Imported 1 alert from 1 event: 1 imported, 0 imported "
                                          "with changes, 0 skipped, 0 refused.\n"));

    // Again: the editor's own duplicate check skips it, and nothing is asked.
    const QString other = into.dir.filePath(QStringLiteral("two.ics"));
    writeFile(other, twoEvents);
    const TerminalRun json =
        runChimewell({"import", "--json", other, "--yes"}, into.path, into.clock);
    EXPECT_EQ(json.code, 0);
    // With --json the report goes to stdout as one JSON object, holding a stored count and one
    // entry per event in file order.
    const QJsonObject report = QJsonDocument::fromJson(json.out.toUtf8()).object();
    EXPECT_EQ(report[QStringLiteral("stored")].toInt(), 1);
    const QJsonArray events = report[QStringLiteral("events")].toArray();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0][QStringLiteral("outcome")].toString(), QLatin1String("skipped"));
    EXPECT_EQ(events[0][QStringLiteral("reason")].toString(),
              QLatin1String("Duplicate Alert: You already have an alert titled: Dentist that is "
                            "set for 08:05 PM"));
    // The daily Pills event becomes one recurring alert, and it is the only alert stored from this
    // file.
    EXPECT_EQ(events[1][QStringLiteral("alerts")][0][QStringLiteral("kind")].toString(),
              QLatin1String("recurring"));
    EXPECT_EQ(into.db->allRecurringAlerts().size(), 1);
}

// Nothing is stored when the question is answered No or the file cannot be used; each is
// told with its cause and its own exit status.
TEST(CalendarCommands, NothingIsStoredWithoutAYesOrAReadableFile)
{
    TestStore store;
    const QString file = store.dir.filePath(QStringLiteral("two.ics"));
    writeFile(file, twoEvents);
    const TerminalRun declined = runChimewell({"import", file}, store.path, store.clock);
    // Without --yes the question is answered No: the run exits 3 and writes nothing to stdout.
    EXPECT_EQ(declined.code, 3);
    EXPECT_EQ(declined.err, QLatin1String("chimewell import: Import Alerts: Import 2 Alerts? "
                                          "(answered No; --yes answers Yes)\n"));
    EXPECT_EQ(declined.out, QString());

    const QString text = store.dir.filePath(QStringLiteral("notes.txt"));
    writeFile(text, "just some notes\n");
    const struct {
        QString file;
        QString says;
    } cases[] = {
        {text, QStringLiteral("chimewell import: The file %1 is not an iCalendar file: it holds "
                              "no iCalendar data (no BEGIN:VCALENDAR). Nothing was imported.\n")
                   .arg(text)},
        {store.dir.filePath(QStringLiteral("gone.ics")),
         QStringLiteral("chimewell import: The file %1 cannot be read: No such file or "
                        "directory. Nothing was imported.\n")
             .arg(store.dir.filePath(QStringLiteral("gone.ics")))},
    };
    // A file that is not iCalendar and a file that is missing both exit 2, which sets them apart
    // from the declined import's 3.
    for (const auto &c : cases) {
        const TerminalRun run = runChimewell({"import", c.file, "--yes"}, store.path, store.clock);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, c.says);
    }
    // None of the three imports stored anything in either table.
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
    EXPECT_TRUE(store.db->allRecurringAlerts().isEmpty());
}

// export needs the store's id: a version-1 store is brought to the current version first (and says
// so), a current store is only read, and a missing store is not made.
TEST(CalendarCommands, ExportMigratesOnlyAVersion1Store)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    // The expected UID joins the alert's number to this store's id.
    const QString uid = QStringLiteral("UID:alert-1-%1@chimewell").arg(store.db->storeId());
    // The test's open AlertDb is dropped before the file's bytes are taken and the program runs.
    store.db.reset();
    const QByteArray current = bytesOf(store.path);
    const TerminalRun read = runChimewell({"export"}, store.path, store.clock);
    EXPECT_EQ(read.code, 0);
    EXPECT_TRUE(read.out.contains(uid));
    // Reading a current store leaves its file byte for byte as it was.
    EXPECT_EQ(bytesOf(store.path), current);

    // The store file is rewritten as a version-1 store.
    TestStore::takeBackTo(store.path, 1);
    const TerminalRun migrated = runChimewell({"export"}, store.path, store.clock);
    EXPECT_EQ(migrated.code, 0);
    EXPECT_TRUE(migrated.err.startsWith(
        QStringLiteral("chimewell export: the alert store %1 was brought to store version %2")
            .arg(store.path)
            .arg(StoreVersions::current)));
    // Migration leaves the old file beside the store under a .v1-backup suffix.
    EXPECT_TRUE(QFile::exists(store.path + QStringLiteral(".v1-backup")));
    EXPECT_TRUE(migrated.out.contains(QLatin1String("SUMMARY:Dentist")));

    const QString missing = store.dir.filePath(QStringLiteral("none/Nudgery.mdb"));
    const TerminalRun none = runChimewell({"export"}, missing, store.clock);
    EXPECT_EQ(none.code, 1);
    EXPECT_EQ(none.err,
              QStringLiteral("chimewell export: there is no alert store at %1\n").arg(missing));
    // The missing store is reported with status 1, and no store file is made.
    EXPECT_FALSE(QFileInfo::exists(missing));
}
