/*
 * Checks the month command in two ways. In process, it calls runMonthCommand, catches its output
 * in strings and fixes its day with a FakeClock. As the built program, started by QProcess, it
 * tries option order, a full disk and lines that must fail. Each test fills a TestStore with
 * alerts and hands the command the folder that holds the store file; the store's file name is
 * joined to that folder. The JSON form is read back cell by cell, and the plain form is searched
 * for the lines it must contain.
 */
#include "support/Files.h"
#include "support/TestStore.h"

#include "app/terminal/MonthCommand.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// What one in-process run leaves: the exit status and everything written to the two streams.
struct Output {
    int code;
    QString out;
    QString err;
};

// `chimewell month ARGUMENTS` on the store of a data folder, on 13 December 2026.
Output runMonth(const QString &dataDir, const QStringList &arguments)
{
    // The clock is handed to the command, so a run without --today takes the same day as today
    // every time.
    const FakeClock clock;
    QString out, err;
    // The command writes to these streams rather than to the process's own, so the test sees every
    // character, with stdout and stderr kept apart.
    QTextStream outStream(&out), errStream(&err);
    // The store path is built from the folder even where the folder does not exist, which the
    // missing-store test relies on.
    const int code =
        runMonthCommand(arguments, QDir(dataDir).filePath(QStringLiteral("Nudgery.mdb")), clock,
                        outStream, errStream);
    return {code, out, err};
}

// The whole of stdout is parsed as one JSON document. Output that is not a JSON object gives an
// empty object, so a later lookup fails its assertion instead of the test stopping here.
QJsonObject json(const Output &output)
{
    return QJsonDocument::fromJson(output.out.toUtf8()).object();
}

// Cells run from the Sunday of the first week, so a day's cell is the weekday of the month's 1st
// (Sunday is 0) plus the day less one. For 13 December 2026 that is 2 + 12 = 14.
QJsonArray itemsOf(const QJsonObject &month, int cell)
{
    return month.value(QStringLiteral("cells"))
        .toArray()
        .at(cell)
        .toObject()
        .value(QStringLiteral("items"))
        .toArray();
}

TEST(MonthCommand, PrintsTheMonthAsOneJsonObject)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2026-12-24"), QStringLiteral("06:00 PM"),
                     QStringLiteral("Dinner"));
    // Rent recurs from 13 November 2026 to 13 January 2027 at 07:30; the tests expect it on the
    // 13th of December and of January.
    store.addRecurring({.date = QStringLiteral("2026-11-13"),
                        .time = QStringLiteral("07:30 AM"),
                        .endDate = QStringLiteral("2027-01-13"),
                        .endTime = QStringLiteral("07:30 AM"),
                        .frequency = 1,
                        .interval = 5,
                        .title = QStringLiteral("Rent")});
    // The folder of the store file. runMonth joins "Nudgery.mdb" back onto it, so this finds the
    // store only while its file has that name.
    const QString dataDir = QFileInfo(store.path).absolutePath();

    const Output result =
        runMonth(dataDir, {QStringLiteral("--today"), QStringLiteral("12/13/2026"),
                           QStringLiteral("--json")});
    // On failure the command's stderr is shown with the assertion.
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, QString());
    const QJsonObject month = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(month.value(QStringLiteral("caption")).toString(), QLatin1String("December 2026"));
    // Both of today's alerts count: the one-time Dentist and Rent's occurrence on the 13th.
    EXPECT_EQ(month.value(QStringLiteral("tooltip")).toString(),
              QLatin1String("You Have 2 Alerts Today"));
    // One-time alerts first, then the occurrences of recurring ones.
    EXPECT_EQ(month.value(QStringLiteral("todays")).toArray(),
              (QJsonArray{"12/13/2026 08:05 PM Dentist", "12/13/2026 07:30 AM Rent"}));
    const QJsonArray cells = month.value(QStringLiteral("cells")).toArray();
    // Six rows of seven.
    ASSERT_EQ(cells.size(), 42);
    // December 2026 begins on a Tuesday, so cells 0 and 1 are blank and the 13th lands at 2 + 13 -
    // 1 = 14.
    const QJsonObject sunday = cells.at(14).toObject();
    EXPECT_EQ(sunday.value(QStringLiteral("index")).toInt(), 14);
    EXPECT_EQ(sunday.value(QStringLiteral("date")).toString(), QLatin1String("12/13/2026"));
    EXPECT_EQ(sunday.value(QStringLiteral("label")).toString(), QLatin1String("13"));
    EXPECT_TRUE(sunday.value(QStringLiteral("today")).toBool());
    // In a cell, times are on the 24-hour clock and sorted by time, so Rent at 07:30 comes before
    // Dentist at 20:05, unlike the order of today's alerts above.
    EXPECT_EQ(sunday.value(QStringLiteral("items")).toArray(),
              (QJsonArray{"07:30 Rent", "20:05 Dentist"}));
    // The 24th: 2 + 24 - 1 = 25.
    const QJsonObject eve = cells.at(25).toObject();
    EXPECT_TRUE(eve.value(QStringLiteral("holiday")).toBool());
    EXPECT_EQ(eve.value(QStringLiteral("hover")).toString(), QLatin1String("Christmas Eve"));
    EXPECT_EQ(eve.value(QStringLiteral("items")).toArray(), QJsonArray{"18:00 Dinner"});
    // A leading blank cell has an empty date.
    EXPECT_EQ(cells.at(0).toObject().value(QStringLiteral("date")).toString(), QString());
    EXPECT_EQ(month.value(QStringLiteral("holidays")).toArray().first().toObject(),
              (QJsonObject{{"name", "Christmas Eve"}, {"date", "12/24/2026"}}));
}

// Another month shows its own cells, and today's alerts as the window has them after
// start-up: in the same year or another.
TEST(MonthCommand, AnotherMonthStillGivesTodaysAlerts)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2026-03-04"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Spring"));
    store.addRecurring({.date = QStringLiteral("2026-11-13"),
                        .time = QStringLiteral("07:30 AM"),
                        .endDate = QStringLiteral("2027-01-13"),
                        .endTime = QStringLiteral("07:30 AM"),
                        .frequency = 1,
                        .interval = 5,
                        .title = QStringLiteral("Rent")});
    const QString dataDir = QFileInfo(store.path).absolutePath();
    // Each month asked for, with the cell of the day that should hold an alert.
    const struct {
        const char *month;
        int cell;
        QJsonArray items;
    } cases[] = {
        {"01/2027", 5 + 12, {"07:30 Rent"}},  // 13 January 2027, a Wednesday
        {"03/2026", 0 + 3, {"09:00 Spring"}}, // 4 March 2026, a Wednesday
    };
    for (const auto &c : cases) {
        // The month goes as a bare MM/YYYY word; without --today, the clock's day is today.
        const Output result =
            runMonth(dataDir, {QString::fromLatin1(c.month), QStringLiteral("--json")});
        ASSERT_EQ(result.code, 0) << result.err.toStdString();
        const QJsonObject month = json(result);
        // In January 2027 Rent's last run, at the very end date and time it was given, is still
        // shown. March 2026 lies before Rent begins, so only Spring is there.
        EXPECT_EQ(itemsOf(month, c.cell), c.items) << c.month;
        // Today's alerts come from the clock's day, not from the month shown.
        EXPECT_EQ(month.value(QStringLiteral("todays")).toArray(),
                  (QJsonArray{"12/13/2026 08:05 PM Dentist", "12/13/2026 07:30 AM Rent"}))
            << c.month;
        EXPECT_EQ(month.value(QStringLiteral("tooltip")).toString(),
                  QLatin1String("You Have 2 Alerts Today"));
        // No cell is today's, since neither month holds 13 December 2026.
        for (const QJsonValue cell : month.value(QStringLiteral("cells")).toArray())
            EXPECT_FALSE(cell.toObject().value(QStringLiteral("today")).toBool()) << c.month;
    }
}

// Reading a month makes nothing: a store that is not there reads as an empty one with the
// default holidays, and a note on stderr says so.
TEST(MonthCommand, AMissingStoreReadsAsEmptyAndNothingIsMade)
{
    QTemporaryDir dir;
    // Two levels below the temporary folder, neither of them made.
    const QString dataDir = dir.filePath(QStringLiteral("a/b"));
    const Output result = runMonth(dataDir, {QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, QStringLiteral("chimewell month: there is no alert store at %1 yet; "
                                         "the month is shown without alerts, with the default "
                                         "holidays\n")
                              .arg(QDir(dataDir).filePath(QStringLiteral("Nudgery.mdb"))));
    const QJsonObject month = json(result);
    // With no store, the month still lists three holidays.
    EXPECT_EQ(month.value(QStringLiteral("holidays")).toArray().size(), 3);
    EXPECT_EQ(month.value(QStringLiteral("tooltip")).toString(),
              QLatin1String("You Have 0 Alerts Today"));
    // Nothing was created inside the temporary folder: not a, not a/b, and no store file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// The store is opened read-only: a store its reader may not write is shown all the same,
// and left as it was. (As an ordinary user: as root, permission bits stop nothing.)
TEST(MonthCommandDeathTest, OpensTheStoreReadOnly)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    // The test's own connection to the store is let go before the file is copied and its
    // permissions change.
    store.db.reset();
    const QString dataDir = QFileInfo(store.path).absolutePath();
    // The store's bytes before the run, to show afterwards that reading left the file as it was.
    const QByteArray before = bytesOf(store.path);
    // Others may enter the outer folder, the store file may only be read, and its folder takes no
    // new entries. A write to the store, or a file made beside it, therefore fails.
    setMode(store.dir.path(), 0755);
    setMode(store.path, 0444);
    setMode(dataDir, 0555);
    giveToOrdinaryUser(store.path);
    giveToOrdinaryUser(dataDir);
    // A death test runs the block in a child process and matches its pattern against the child's
    // stderr only, so the output is copied there. std::_Exit ends the child without running
    // destructors, so the child's copy of the store cannot remove the shared temporary files.
    EXPECT_EXIT(
        {
            becomeOrdinaryUser();
            const Output result = runMonth(dataDir, {});
            std::fputs(qPrintable(result.err + result.out), stderr);
            std::_Exit(result.code);
        },
        ::testing::ExitedWithCode(0), "20:05 Dentist");
    // Write permission on the folder is given back before the check, since removing the temporary
    // files at the end needs it.
    setMode(dataDir, 0700);
    EXPECT_EQ(bytesOf(store.path), before);
}

// Titles go to the terminal with their control characters escaped; JSON escapes its own.
TEST(MonthCommand, ControlCharactersInTitlesAreEscaped)
{
    TestStore store;
    // The title holds BEL, ESC, a line feed, a backslash and U+0085, a C1 control.
    const QString title = QStringLiteral("Bell\a\x1b[31mred\nnext\\\u0085end");
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"), title);
    const QString dataDir = QFileInfo(store.path).absolutePath();

    const Output plain = runMonth(dataDir, {});
    ASSERT_EQ(plain.code, 0);
    EXPECT_TRUE(
        plain.out.contains(QLatin1String("  20:05 Bell\\x07\\x1b[31mred\\nnext\\\\\\u0085end\n")))
        << plain.out.toStdString();
    // Only the line feeds that end lines may remain as real control characters.
    for (const QChar c : plain.out)
        EXPECT_TRUE(c == QLatin1Char('\n') || c.category() != QChar::Other_Control)
            << int(c.unicode());

    const Output asJson = runMonth(dataDir, {QStringLiteral("--json")});
    ASSERT_EQ(asJson.code, 0);
    // In JSON the title survives whole: the parsed item equals the stored title, and the 13th is
    // cell 2 + 12.
    EXPECT_EQ(itemsOf(json(asJson), 2 + 12), QJsonArray{QStringLiteral("20:05 ") + title});
    // Up to the final line feed, the JSON output holds no character below a space, because JSON
    // writes its own escapes.
    for (const QChar c : asJson.out.chopped(1))
        EXPECT_GE(c.unicode(), 0x20);
}

TEST(MonthCommand, PrintsACalendarForTheTerminal)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const Output result = runMonth(QFileInfo(store.path).absolutePath(),
                                   {QStringLiteral("--today"), QStringLiteral("12/13/2026")});
    ASSERT_EQ(result.code, 0);
    // The caption line opens the calendar.
    EXPECT_TRUE(result.out.startsWith(QLatin1String("              December 2026\n")));
    // Today, the 13th, is marked in brackets in the grid.
    EXPECT_TRUE(result.out.contains(QLatin1String("[13]*")));
    EXPECT_TRUE(result.out.contains(QLatin1String("  20:05 Dentist\n")));
    // With one alert the word is singular, where the JSON tests show "Alerts" for 0 and 2.
    EXPECT_TRUE(result.out.contains(QLatin1String("You Have 1 Alert Today")));
}

// One run of the built program, with stdout kept as bytes so runs can be compared byte for byte.
struct ProgramRun {
    int code;
    QByteArray out;
    QString err;
};

// The real program, run in a folder of its own; its standard output into outputFile where
// one is named.
ProgramRun runProgram(const QString &workingDir, const QStringList &arguments,
                      const QString &outputFile = {})
{
    QProcess program;
    program.setWorkingDirectory(workingDir);
    // With a file named, stdout goes there, and readAllStandardOutput later returns nothing.
    if (!outputFile.isEmpty())
        program.setStandardOutputFile(outputFile);
    // CHIMEWELL_BINARY is the program's path, given by the build as a macro.
    program.start(QStringLiteral(CHIMEWELL_BINARY), arguments);
    // A run gets 20 seconds. Past that, the failure is recorded and whatever exit code QProcess
    // reports is returned.
    if (!program.waitForFinished(20000))
        ADD_FAILURE() << "chimewell did not end";
    return {program.exitCode(), program.readAllStandardOutput(),
            QString::fromUtf8(program.readAllStandardError())};
}

// The program's options go before or after the command, to the same effect.
TEST(MonthCommand, TheProgramsOptionsGoBeforeOrAfterTheCommand)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const QString dataDir = QFileInfo(store.path).absolutePath();
    const QString today = QStringLiteral("12/13/2026");
    // Each line puts the program option before the command, or after the command's options, or in
    // the --data-dir=FOLDER form.
    const QStringList lines[] = {
        {"--data-dir", dataDir, "month", "--today", today, "--json"},
        {"month", "--today", today, "--data-dir", dataDir, "--json"},
        {"month", "--today", today, "--json", "--data-dir=" + dataDir},
    };
    // The first run's output, which each later run must match byte for byte.
    QByteArray first;
    for (const QStringList &arguments : lines) {
        const ProgramRun run = runProgram(store.dir.path(), arguments);
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        EXPECT_EQ(run.err, QString());
        EXPECT_TRUE(run.out.contains("\"20:05 Dentist\"")) << run.out.toStdString();
        if (first.isEmpty())
            first = run.out;
        EXPECT_EQ(run.out, first);
    }
}

// Output that cannot be written (a full disk) is a failure with its cause, for every
// command that prints, and no success is claimed.
TEST(MonthCommand, OutputLostOnAFullDiskIsAFailure)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const QString dataDir = QFileInfo(store.path).absolutePath();
    // The month command and the other commands that print, --help among them.
    const QStringList lines[] = {
        {"month", "12/2026"}, {"month", "--json"},   {"list"},
        {"list", "--json"},   {"list", "--snoozed"}, {"missed"},
        {"export"},           {"export", "-"},       {"--help"},
    };
    for (const QStringList &line : lines) {
        // The Linux device /dev/full fails every write with "No space left on device", so each
        // command's stdout is lost.
        const ProgramRun run =
            runProgram(store.dir.path(), QStringList{"--data-dir", dataDir} + line,
                       QStringLiteral("/dev/full"));
        const std::string shown = line.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.code, 1) << shown << ": " << run.err.toStdString();
        // Export says the calendar is cut short, whether it is written to stdout with "-" or with
        // no file named; the other commands say what was printed.
        const QString cutShort = line.contains(QLatin1String("export"))
                                     ? QStringLiteral("the calendar")
                                     : QStringLiteral("what was printed");
        EXPECT_TRUE(run.err.endsWith(QStringLiteral("the output could not be written (No space "
                                                    "left on device); %1 is cut short\n")
                                         .arg(cutShort)))
            << shown << ": " << run.err.toStdString();
        // No line claims that an export happened.
        EXPECT_FALSE(run.err.contains(QLatin1String("exported"))) << shown;
    }
}

// Bad arguments and an unusable store end in one line on stderr and a failure, and
// nothing is made: not the folder an option's value would name.
TEST(MonthCommand, ReportsFailuresInOneLine)
{
    QTemporaryDir dir;
    // A file of plain text where the store should be, so opening it as a store fails.
    writeFile(dir.filePath(QStringLiteral("Nudgery.mdb")), "plain text");
    const struct {
        QStringList arguments;
        int code;
        const char *speaker; // who the line names
    } cases[] = {
        {{"month", "--data-dir", dir.path()}, 1, "chimewell month: "},
        {{"month", "14/2026"}, 2, "chimewell month: "},
        {{"--data-dir", "--json", "month"}, 2, "chimewell: "},
        {{"month", "--data-dir", "--json"}, 2, "chimewell: "},
        {{"--today", "12/13/2026"}, 2, "chimewell: "},
        {{"--data-dir", "a", "month", "--data-dir", "b"}, 2, "chimewell: "},
    };
    for (const auto &c : cases) {
        // Run in the temporary folder, so a folder named by a relative value such as "a", "b" or
        // "--json" would appear there.
        const ProgramRun run = runProgram(dir.path(), c.arguments);
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
        // Exactly one line, with its line feed.
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith(QLatin1String(c.speaker))) << run.err.toStdString();
    }
    // Afterwards the folder holds only the text file, so no folder was made from an option's
    // value.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{"Nudgery.mdb"});
}

} // namespace
