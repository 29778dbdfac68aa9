/*
 * Runs the month command through CommandLine::parse on a folder holding a TestStore and checks its
 * JSON and terminal output. It then starts the built program to check that failures end in one err
 * line and a non-zero exit. The JSON holds a caption, a tooltip counting today's alerts, today's
 * alert keys, 42 day cells and the month's holidays.
 */
#include "support/TestStore.h"

#include "app/CommandLine.h"
#include "app/MonthCommand.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Output {
    int code;
    QString out;
    QString err;
};

// Builds the line as the real program would receive it: month first, then --data-dir with the
// folder; arguments is taken by value so it can be extended.
Output runMonth(const QString &dataDir, QStringList arguments)
{
    arguments.prepend(QStringLiteral("month"));
    arguments << QStringLiteral("--data-dir") << dataDir;
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = runMonthCommand(CommandLine::parse(arguments), outStream, errStream);
    return {code, out, err};
}

TEST(MonthCommand, PrintsTheMonthAsOneJsonObject)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2026-12-24"), QStringLiteral("06:00 PM"),
                     QStringLiteral("Dinner"));
    store.addRecurring(QStringLiteral("2026-11-13"), QStringLiteral("07:30 AM"),
                       QStringLiteral("2027-01-13"), QStringLiteral("07:30 AM"), 1, 5,
                       QStringLiteral("Rent"));
    // --data-dir takes the folder, and the command opens the store file by its name within it.
    const QString dataDir = QFileInfo(store.path).absolutePath();

    const Output result =
        runMonth(dataDir, {QStringLiteral("--today"), QStringLiteral("12/13/2026"),
                           QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    EXPECT_EQ(result.err, QString());
    const QJsonObject month = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(month.value(QStringLiteral("caption")).toString(), QLatin1String("December 2026"));
    EXPECT_EQ(month.value(QStringLiteral("tooltip")).toString(),
              QLatin1String("You Have 2 Alerts Today"));
    // One-time alerts first, then the occurrences of recurring ones.
    EXPECT_EQ(month.value(QStringLiteral("todays")).toArray(),
              (QJsonArray{"12/13/2026 08:05 PM Dentist", "12/13/2026 07:30 AM Rent"}));
    const QJsonArray cells = month.value(QStringLiteral("cells")).toArray();
    // The grid is six weeks of seven cells; December 2026 starts on a Tuesday, so cell 0 is blank
    // with an empty date, 13 December lands at index 14 and 24 December at 25.
    ASSERT_EQ(cells.size(), 42);
    const QJsonObject sunday = cells.at(14).toObject();
    EXPECT_EQ(sunday.value(QStringLiteral("index")).toInt(), 14);
    EXPECT_EQ(sunday.value(QStringLiteral("date")).toString(), QLatin1String("12/13/2026"));
    EXPECT_EQ(sunday.value(QStringLiteral("label")).toString(), QLatin1String("13"));
    EXPECT_TRUE(sunday.value(QStringLiteral("today")).toBool());
    // Items in a cell use a 24-hour clock in time order, so 07:30 Rent precedes 20:05 Dentist even
    // though the todays list puts one-time alerts first.
    EXPECT_EQ(sunday.value(QStringLiteral("items")).toArray(),
              (QJsonArray{"07:30 Rent", "20:05 Dentist"}));
    const QJsonObject eve = cells.at(25).toObject();
    EXPECT_TRUE(eve.value(QStringLiteral("holiday")).toBool());
    EXPECT_EQ(eve.value(QStringLiteral("hover")).toString(), QLatin1String("Christmas Eve"));
    EXPECT_EQ(eve.value(QStringLiteral("items")).toArray(), QJsonArray{"18:00 Dinner"});
    EXPECT_EQ(cells.at(0).toObject().value(QStringLiteral("date")).toString(), QString());
    EXPECT_EQ(month.value(QStringLiteral("holidays")).toArray().first().toObject(),
              (QJsonObject{{"name", "Christmas Eve"}, {"date", "12/24/2026"}}));

    // Another month is anchored on its first day: today's alerts are not gathered.
    const Output january =
        runMonth(dataDir, {QStringLiteral("01/2027"), QStringLiteral("--today"),
                           QStringLiteral("12/13/2026"), QStringLiteral("--json")});
    const QJsonObject jan = QJsonDocument::fromJson(january.out.toUtf8()).object();
    EXPECT_EQ(jan.value(QStringLiteral("todays")).toArray(), QJsonArray{});
    EXPECT_EQ(jan.value(QStringLiteral("tooltip")).toString(),
              QLatin1String("You Have 0 Alerts Today"));
    EXPECT_EQ(jan.value(QStringLiteral("cells"))
                  .toArray()
                  .at(17)
                  .toObject()
                  .value(QStringLiteral("items"))
                  .toArray(),
              QJsonArray{"07:30 Rent"});
}

TEST(MonthCommand, PrintsACalendarForTheTerminal)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const Output result = runMonth(QFileInfo(store.path).absolutePath(),
                                   {QStringLiteral("--today"), QStringLiteral("12/13/2026")});
    ASSERT_EQ(result.code, 0);
    // The terminal view is checked only by fragments: the caption line, the 13th shown as [13]*,
    // the indented item and the singular tooltip.
    EXPECT_TRUE(result.out.startsWith(QLatin1String("              December 2026\n")));
    EXPECT_TRUE(result.out.contains(QLatin1String("[13]*")));
    EXPECT_TRUE(result.out.contains(QLatin1String("  20:05 Dentist\n")));
    EXPECT_TRUE(result.out.contains(QLatin1String("You Have 1 Alert Today")));
}

// The real program: bad arguments and an unusable store end in one line and a failure.
TEST(MonthCommand, ReportsFailuresInOneLine)
{
    QTemporaryDir dir;
    // A file with the store's name but plain text makes the first case fail on opening the store;
    // the second fails on the month 14/2026 alone.
    QFile foreign(dir.filePath(QStringLiteral("Nudgery.mdb")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("plain text");
    foreign.close();

    const QStringList cases[] = {
        {QStringLiteral("month"), QStringLiteral("--data-dir"), dir.path()},
        {QStringLiteral("month"), QStringLiteral("14/2026")},
    };
    for (const QStringList &arguments : cases) {
        QProcess program;
        // CHIMEWELL_BINARY is the built program's path, so these cases check the exit code and
        // streams of a real process, each given up to 20 seconds.
        program.start(QStringLiteral(CHIMEWELL_BINARY), arguments);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_NE(program.exitCode(), 0);
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(err.count(QLatin1Char('\n')), 1) << err.toStdString();
        EXPECT_TRUE(err.startsWith(QLatin1String("chimewell: "))) << err.toStdString();
    }
}

} // namespace
