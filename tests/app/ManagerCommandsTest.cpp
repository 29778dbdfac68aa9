/*
 * Runs the list, delete and cleanup commands against a TestStore and checks their exit codes and
 * exact out and err text. Each runner takes the arguments, a store path, the store's clock and two
 * streams, and returns 0 on success, 1 when the store or record is missing, 2 on a usage error and
 * 3 when a question is answered No for want of --yes. Store contents are read through
 * storedOneTimeAlerts and storedRecurringAlerts before and after, so a declined or failed command
 * is shown to leave them unchanged.
 */
#include "manager/StoredRows.h"
#include "support/TestStore.h"

#include "app/ManagerCommands.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Exit code and everything written to each stream by one runner call.
struct Output {
    int code;
    QString out;
    QString err;
};

using Runner = int (*)(const QStringList &, const QString &, const Clock &, QTextStream &,
                       QTextStream &);

// An empty path means the TestStore's own file; a non-empty one points the runner at another file
// while it still uses the store's clock.
Output run(Runner runner, const TestStore &store, const QStringList &arguments,
           const QString &path = QString())
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code =
        runner(arguments, path.isEmpty() ? store.path : path, store.clock, outStream, errStream);
    // QTextStream buffers its writes, so both streams are flushed before their strings are copied
    // out; otherwise the last writes could be missing from the result.
    outStream.flush();
    errStream.flush();
    return {code, out, err};
}

// One line on err, nothing on out, exit 2.
void expectUsageError(const Output &result, const char *names)
{
    EXPECT_EQ(result.code, 2) << result.err.toStdString();
    EXPECT_EQ(result.out, QString());
    // Exactly one newline pins the message to a single terminated line.
    EXPECT_EQ(result.err.count(QLatin1Char('\n')), 1) << result.err.toStdString();
    // names is a fragment the message must contain, such as the list of accepted sort columns.
    EXPECT_TRUE(result.err.contains(QLatin1String(names))) << result.err.toStdString();
}

// Three one-time alerts get RecNos 1 to 3 in the order added, and the recurring one gets RecNo 1
// in its own list; the second title holds a newline and an escape sequence so the list output can
// be checked for escaping.
void addAlerts(TestStore &store)
{
    store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"), QStringLiteral("Bring the card"));
    store.addOneTime(QStringLiteral("2026-12-20"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Line\nBreak\x1b[31m"));
    store.addOneTime(QStringLiteral("2026-12-01"), QStringLiteral("10:00 AM"),
                     QStringLiteral("Alpha"));
    store.addRecurring(QStringLiteral("2027-01-05"), QStringLiteral("08:00 PM"),
                       QStringLiteral("2027-01-20"), QStringLiteral("08:00 PM"), 2, 3,
                       QStringLiteral("Water plants"));
}

TEST(ListCommand, PrintsTheManagersRowsInItsOrder)
{
    TestStore store;
    addAlerts(store);
    const Output latestFirst = run(runListCommand, store, {});
    EXPECT_EQ(latestFirst.code, 0);
    EXPECT_EQ(latestFirst.err, QString());
    EXPECT_EQ(latestFirst.out,
              QLatin1String("RecNo  Set Date    Set Time  Title\n"
                            "2      12/20/2026  09:00 AM  Line\\nBreak\\u001b[31m\n"
                            "1      12/15/2026  08:05 PM  Dentist\n"
                            "3      12/01/2026  10:00 AM  Alpha\n"));

    const Output byTitle =
        run(runListCommand, store,
            {QStringLiteral("--sort"), QStringLiteral("AlertTitle"), QStringLiteral("--asc")});
    EXPECT_EQ(byTitle.code, 0);
    // lines[0] is the header, so the three rows sorted by title ascending sit at 1 to 3: Alpha,
    // Dentist, then the title starting with Line.
    const QStringList lines = byTitle.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("Alpha")));
    EXPECT_TRUE(lines[2].endsWith(QLatin1String("Dentist")));
}

TEST(ListCommand, PrintsTheRecurringListAsJson)
{
    TestStore store;
    addAlerts(store);
    const Output result =
        run(runListCommand, store, {QStringLiteral("--recurring"), QStringLiteral("--json")});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    // With no --sort the JSON still reports the default sort, AlertDate descending, alongside the
    // columns and rows.
    const QJsonObject list = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(list.value(QStringLiteral("list")).toString(), QLatin1String("recurring"));
    EXPECT_EQ(list.value(QStringLiteral("sortColumn")).toString(), QLatin1String("AlertDate"));
    EXPECT_TRUE(list.value(QStringLiteral("descending")).toBool());
    const QJsonArray columns = list.value(QStringLiteral("columns")).toArray();
    // Eight columns match the eight cells of each row; the Every column has an empty key and a
    // null width, and the last column's width reads as 0 through toInt.
    ASSERT_EQ(columns.size(), 8);
    EXPECT_EQ(columns.at(0).toObject(),
              (QJsonObject{{"key", "AlertDate"}, {"header", "Set Date"}, {"width", 1035}}));
    EXPECT_EQ(columns.at(5).toObject(),
              (QJsonObject{{"key", ""}, {"header", "Every"}, {"width", QJsonValue()}}));
    EXPECT_EQ(columns.at(7).toObject().value(QStringLiteral("width")).toInt(), 0);
    const QJsonArray rows = list.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 1);
    // A row carries its RecNo, a key of unpadded date and title, a tag that adds the time, and the
    // cells: zero-padded start date, time, title, unpadded end date, end time, then 2, Day(s) and
    // 3.
    EXPECT_EQ(rows.at(0).toObject(),
              (QJsonObject{{"recNo", 1},
                           {"key", "1/5/2027 Water plants"},
                           {"tag", "1/5/2027 08:00 PM Water plants"},
                           {"cells", QJsonArray{"01/05/2027", "08:00 PM", "Water plants",
                                                "1/20/2027", "08:00 PM", "2", "Day(s)", "3"}}}));

    // The end columns sort the recurring list only.
    EXPECT_EQ(run(runListCommand, store,
                  {QStringLiteral("--recurring"), QStringLiteral("--sort"),
                   QStringLiteral("AlertEndTime"), QStringLiteral("--desc")})
                  .code,
              0);
    // On the one-time list an end column is a usage error whose message names the three columns
    // that list accepts.
    expectUsageError(
        run(runListCommand, store, {QStringLiteral("--sort"), QStringLiteral("AlertEndDate")}),
        "AlertDate, AlertTime, AlertTitle");
}

TEST(ListCommand, RefusesWhatItDoesNotKnow)
{
    TestStore store;
    // Column names are matched with case, so alerttitle is refused, and a value starting with --
    // counts as a missing value rather than as a column.
    const struct {
        QStringList arguments;
        const char *names;
    } cases[] = {
        {{"--sort", "Bogus", "--recurring"}, "not Bogus"},
        {{"--sort", "alerttitle"}, "not alerttitle"},
        {{"--asc", "--desc"}, "--asc and --desc"},
        {{"--json", "--json"}, "--json is given twice"},
        {{"--sort"}, "--sort needs a value"},
        {{"--sort", "--json"}, "--sort needs a value"},
        {{"--frobnicate"}, "unknown option: --frobnicate"},
        {{"extra"}, "unexpected argument: extra"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        expectUsageError(run(runListCommand, store, c.arguments), c.names);
    }
}

TEST(DeleteCommand, AsksTheManagersQuestionAndDeletesOnYes)
{
    TestStore store;
    addAlerts(store);
    // Snapshots taken before any delete, so later comparisons show exactly which rows went.
    const QStringList oneTime = storedOneTimeAlerts(*store.db);
    const QStringList recurring = storedRecurringAlerts(*store.db);

    // Without --yes the manager's question is answered No: exit 3, the question and how to answer
    // Yes on err, and the store untouched.
    const Output declined = run(runDeleteCommand, store, {QStringLiteral("1")});
    EXPECT_EQ(declined.code, 3);
    EXPECT_EQ(declined.out, QString());
    EXPECT_EQ(declined.err, QLatin1String("chimewell: Confirm Delete: Delete the 08:05 PM Dentist "
                                          "Alert? (answered No; --yes answers Yes)\n"));
    EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime);

    const Output deleted =
        run(runDeleteCommand, store, {QStringLiteral("--yes"), QStringLiteral("1")});
    EXPECT_EQ(deleted.code, 0) << deleted.err.toStdString();
    EXPECT_EQ(deleted.out,
              QLatin1String("Deleted the one-time alert 1: 12/15/2026 08:05 PM Dentist\n"));
    // RecNo 1 was the first one-time row, so mid(1) is the list without it; the recurring alert
    // that also has RecNo 1 stays, because only --recurring selects that kind.
    EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime.mid(1));
    EXPECT_EQ(storedRecurringAlerts(*store.db), recurring); // RecNo 1 there as well

    // --yes may come before or after the RecNo; a RecNo that no longer exists is a runtime failure
    // with exit 1, not a usage error.
    const Output again =
        run(runDeleteCommand, store, {QStringLiteral("1"), QStringLiteral("--yes")});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.err, QLatin1String("chimewell: there is no one-time alert with RecNo 1 "
                                       "(chimewell list shows them)\n"));

    const Output repeat =
        run(runDeleteCommand, store,
            {QStringLiteral("1"), QStringLiteral("--recurring"), QStringLiteral("--yes")});
    EXPECT_EQ(repeat.code, 0) << repeat.err.toStdString();
    EXPECT_EQ(repeat.out,
              QLatin1String("Deleted the recurring alert 1: 1/5/2027 08:00 PM Water plants\n"));
    EXPECT_EQ(storedRecurringAlerts(*store.db), QStringList());
    EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime.mid(1));

    // A missing RecNo, a non-numeric one, zero and a second RecNo are each usage errors whose
    // message mentions RecNo.
    for (const QStringList &bad :
         {QStringList{}, QStringList{"abc"}, QStringList{"0"}, QStringList{"1", "2"}}) {
        SCOPED_TRACE(bad.join(QLatin1Char(' ')).toStdString());
        expectUsageError(run(runDeleteCommand, store, bad), "RecNo");
    }
}

TEST(CleanupCommand, CleansTheKindAskedForOnYes)
{
    // Only what lies before today counts as expired: the one-time alert on 12/12 and the recurring
    // one ending 12/12 go, while those on or ending 12/13 stay.
    TestStore store; // today is 12/13/2026
    store.addOneTime(QStringLiteral("2026-12-12"), QStringLiteral("08:00 AM"),
                     QStringLiteral("yesterday"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:00 AM"),
                     QStringLiteral("today"));
    store.addRecurring(QStringLiteral("2026-01-01"), QStringLiteral("08:00 AM"),
                       QStringLiteral("2026-12-12"), QStringLiteral("08:00 AM"), 1, 3,
                       QStringLiteral("ended yesterday"));
    store.addRecurring(QStringLiteral("2026-01-01"), QStringLiteral("08:00 AM"),
                       QStringLiteral("2026-12-13"), QStringLiteral("08:00 AM"), 1, 3,
                       QStringLiteral("ends today"));
    const QStringList oneTime = storedOneTimeAlerts(*store.db);
    const QStringList recurring = storedRecurringAlerts(*store.db);

    const Output declined = run(runCleanupCommand, store, {QStringLiteral("both")});
    EXPECT_EQ(declined.code, 3);
    EXPECT_EQ(declined.err, QLatin1String("chimewell: Alert Clean Up: Delete Both Alerts That Have "
                                          "Expired? (answered No; --yes answers Yes)\n"));
    EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime);

    const Output done =
        run(runCleanupCommand, store, {QStringLiteral("both"), QStringLiteral("--yes")});
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    // The fixed heading is followed by a count for each kind asked for, singular for 1.
    EXPECT_EQ(done.out, QLatin1String("The Specified Expired Alerts Have Been Removed\n"
                                      "Removed 1 one-time alert and 1 recurring alert.\n"));
    EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime.mid(1));
    EXPECT_EQ(storedRecurringAlerts(*store.db), recurring.mid(1));

    // A cleanup with nothing to remove still succeeds, with the same heading and a plural count of
    // 0.
    const Output nothing =
        run(runCleanupCommand, store, {QStringLiteral("recurring"), QStringLiteral("--yes")});
    EXPECT_EQ(nothing.code, 0);
    EXPECT_EQ(nothing.out, QLatin1String("The Specified Expired Alerts Have Been Removed\n"
                                         "Removed 0 recurring alerts.\n"));

    // The kind is required and must be exactly one of one-time, recurring or both; a second kind
    // is refused too.
    for (const QStringList &bad :
         {QStringList{}, QStringList{"all"}, QStringList{"both", "recurring"}}) {
        SCOPED_TRACE(bad.join(QLatin1Char(' ')).toStdString());
        expectUsageError(run(runCleanupCommand, store, bad), "one-time, recurring or both");
    }
}

TEST(ManagerCommands, NeverCreateAStore)
{
    TestStore store;
    // The store path lies in a folder that does not exist; each command must fail with exit 1 and
    // leave no file there, so none of them creates a store on opening.
    const QString missing = store.dir.filePath(QStringLiteral("elsewhere/Nudgery.mdb"));
    const std::pair<Runner, QStringList> commands[] = {
        {runListCommand, {}},
        {runDeleteCommand, {QStringLiteral("1"), QStringLiteral("--yes")}},
        {runCleanupCommand, {QStringLiteral("both"), QStringLiteral("--yes")}},
    };
    for (const auto &[runner, arguments] : commands) {
        const Output result = run(runner, store, arguments, missing);
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.err,
                  QStringLiteral("chimewell: there is no alert store at %1\n").arg(missing));
        EXPECT_FALSE(QFile::exists(missing));
    }
}

} // namespace
