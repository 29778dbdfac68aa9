/*
 * Runs the terminal commands list, delete, modify and cleanup as a user would, against a
 * TestStore's alert store and fixed clock. Each run is checked for its exit code, standard output,
 * standard error and the rows left in the store. storedOneTimeAlerts and storedRecurringAlerts
 * read the store back as text rows, so a change is compared with the rows captured before it. The
 * exit codes the tests expect are 0 for success, 1 for a missing store or alert, 2 for a refused
 * argument or check, and 3 for a question answered No. Each test builds its own store, so state
 * carries over only between the steps of one test.
 */
#include "TerminalRun.h"
#include "manager/StoredRows.h"
#include "support/TestStore.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

TerminalRun run(const TestStore &store, const QStringList &line, const QString &path = {})
{
    // An empty path means the store's own path, so this helper cannot aim a command at an empty
    // path.
    return runChimewell(line, path.isEmpty() ? store.path : path, store.clock);
}

// The refusal of an argument: one line on err, nothing on out, exit 2.
void expectRefusal(const TerminalRun &result, const QString &command, const char *error)
{
    EXPECT_EQ(result.code, 2);
    EXPECT_EQ(result.out, QString());
    // err must equal exactly this one line, so any other message printed with the refusal fails
    // the check.
    EXPECT_EQ(result.err, QStringLiteral("chimewell %1: %2 (chimewell --help lists the options)\n")
                              .arg(command, QLatin1String(error)));
}

// The one-time alerts get RecNo 1, 2, 3 in the order added, and the recurring alert gets RecNo 1
// in its own list; later tests rely on both. The second title holds a newline and an escape
// sequence, so output must show them escaped.
void addAlerts(TestStore &store)
{
    store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"), QStringLiteral("Bring the card"));
    store.addOneTime(QStringLiteral("2026-12-20"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Line\nBreak\x1b[31m"));
    store.addOneTime(QStringLiteral("2026-12-01"), QStringLiteral("10:00 AM"),
                     QStringLiteral("Alpha"));
    store.addRecurring({.date = QStringLiteral("2027-01-05"),
                        .time = QStringLiteral("08:00 PM"),
                        .endDate = QStringLiteral("2027-01-20"),
                        .endTime = QStringLiteral("08:00 PM"),
                        .frequency = 2,
                        .interval = 3,
                        .title = QStringLiteral("Water plants")});
}

TEST(ListCommand, PrintsTheManagersRowsInItsOrder)
{
    TestStore store;
    addAlerts(store);
    // The default order is by set date, latest first. Control characters in a title print as
    // backslash escapes, so each row stays on one line.
    const TerminalRun latestFirst = run(store, {"list"});
    EXPECT_EQ(latestFirst.code, 0);
    EXPECT_EQ(latestFirst.err, QString());
    EXPECT_EQ(latestFirst.out, QLatin1String("RecNo  Set Date    Set Time  Title\n"
                                             "2      12/20/2026  09:00 AM  Line\\nBreak\\x1b[31m\n"
                                             "1      12/15/2026  08:05 PM  Dentist\n"
                                             "3      12/01/2026  10:00 AM  Alpha\n"));

    const TerminalRun byTitle = run(store, {"list", "--sort", "AlertTitle", "--asc"});
    EXPECT_EQ(byTitle.code, 0);
    const QStringList lines = byTitle.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].endsWith(QLatin1String("Alpha")));
    EXPECT_TRUE(lines[2].endsWith(QLatin1String("Dentist")));
}

TEST(ListCommand, PrintsTheRecurringListAsJson)
{
    TestStore store;
    addAlerts(store);
    const TerminalRun result = run(store, {"list", "--recurring", "--json"});
    ASSERT_EQ(result.code, 0) << result.err.toStdString();
    const QJsonObject list = QJsonDocument::fromJson(result.out.toUtf8()).object();
    EXPECT_EQ(list.value(QStringLiteral("list")).toString(), QLatin1String("recurring"));
    EXPECT_EQ(list.value(QStringLiteral("sortColumn")).toString(), QLatin1String("AlertDate"));
    EXPECT_TRUE(list.value(QStringLiteral("descending")).toBool());
    const QJsonArray columns = list.value(QStringLiteral("columns")).toArray();
    // The recurring list has eight columns. A width is a number, null for the keyless "Every"
    // column, and 0 for the last column.
    ASSERT_EQ(columns.size(), 8);
    EXPECT_EQ(columns.at(0).toObject(),
              (QJsonObject{{"key", "AlertDate"}, {"header", "Set Date"}, {"width", 1035}}));
    EXPECT_EQ(columns.at(5).toObject(),
              (QJsonObject{{"key", ""}, {"header", "Every"}, {"width", QJsonValue()}}));
    EXPECT_EQ(columns.at(7).toObject().value(QStringLiteral("width")).toInt(), 0);
    const QJsonArray rows = list.value(QStringLiteral("rows")).toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).toObject(),
              (QJsonObject{{"recNo", 1},
                           {"key", "1/5/2027 Water plants"},
                           {"tag", "1/5/2027 08:00 PM Water plants"},
                           {"cells", QJsonArray{"01/05/2027", "08:00 PM", "Water plants",
                                                "1/20/2027", "08:00 PM", "2", "Day(s)", "3"}}}));

    // The end columns sort the recurring list only.
    EXPECT_EQ(run(store, {"list", "--recurring", "--sort", "AlertEndTime", "--desc"}).code, 0);
    // The end columns are refused for the one-time list, and the error names the columns that list
    // does take.
    expectRefusal(run(store, {"list", "--sort", "AlertEndDate"}), "list",
                  "--sort takes AlertDate, AlertTime, AlertTitle for the one-time list, not "
                  "AlertEndDate");
}

// Sort names are matched with their case, so "alerttitle" is refused. The recurring list's error
// names five columns and the one-time list's three.
TEST(ListCommand, RefusesWhatItDoesNotKnow)
{
    TestStore store;
    const struct {
        QStringList line;
        const char *error;
    } cases[] = {
        {{"list", "--sort", "Bogus", "--recurring"},
         "--sort takes AlertDate, AlertTime, AlertTitle, AlertEndDate, AlertEndTime for the "
         "recurring list, not Bogus"},
        {{"list", "--sort", "alerttitle"},
         "--sort takes AlertDate, AlertTime, AlertTitle for the one-time list, not alerttitle"},
        {{"list", "--asc", "--desc"}, "--asc and --desc cannot go together"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.join(QLatin1Char(' ')).toStdString());
        expectRefusal(run(store, c.line), QStringLiteral("list"), c.error);
    }
}

TEST(DeleteCommand, DeletesTheAlertOfItsKindByRecNo)
{
    TestStore store;
    addAlerts(store);
    // Captured before any change, so later states compare as slices of it: mid(1) drops alert 1,
    // the first stored row.
    const QStringList oneTime = storedOneTimeAlerts(*store.db);

    // --yes may come before or after the RecNo. Deleting one-time alert 1 leaves the recurring
    // alert with the same RecNo untouched.
    const TerminalRun deleted = run(store, {"delete", "--yes", "1"});
    EXPECT_EQ(deleted.code, 0) << deleted.err.toStdString();
    EXPECT_EQ(deleted.out,
              QLatin1String("Deleted the one-time alert 1: 12/15/2026 08:05 PM Dentist\n"));
    EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime.mid(1));
    EXPECT_EQ(storedRecurringAlerts(*store.db).size(), 1); // RecNo 1 there as well

    // Deleting the same RecNo again finds nothing. The exit code is 1 rather than 2 because the
    // argument is valid and only the alert is missing.
    const TerminalRun again = run(store, {"delete", "1", "--yes"});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(again.out, QString());
    EXPECT_EQ(again.err, QLatin1String("chimewell delete: there is no one-time alert with RecNo "
                                       "1 (chimewell list shows them)\n"));

    // --recurring selects the other list, so the same RecNo now removes the recurring alert and
    // leaves the one-time rows as they were.
    const TerminalRun repeat = run(store, {"delete", "1", "--recurring", "--yes"});
    EXPECT_EQ(repeat.code, 0) << repeat.err.toStdString();
    EXPECT_EQ(repeat.out,
              QLatin1String("Deleted the recurring alert 1: 1/5/2027 08:00 PM Water plants\n"));
    EXPECT_EQ(storedRecurringAlerts(*store.db), QStringList());
    EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime.mid(1));

    // Refused arguments: no RecNo at all (--yes alone does not count), text, and 0.
    const struct {
        QStringList line;
        const char *error;
    } bad[] = {
        {{"delete"}, "delete needs the RecNo of an alert"},
        {{"delete", "--yes"}, "delete needs the RecNo of an alert"},
        {{"delete", "abc"}, "a RecNo is a whole number above 0, not abc"},
        {{"delete", "0"}, "a RecNo is a whole number above 0, not 0"},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.line.join(QLatin1Char(' ')).toStdString());
        expectRefusal(run(store, c.line), QStringLiteral("delete"), c.error);
    }
}

// Modify changes what it is given and keeps every other value of the alert; a change of
// frequency makes a one-time alert recurring, as the editor does.
TEST(ModifyCommand, ChangesWhatIsGivenAndKeepsTheRest)
{
    TestStore store;
    addAlerts(store);
    const QStringList oneTime = storedOneTimeAlerts(*store.db);

    // The time is accepted in lower case without a leading zero and stored as "09:15 PM". The
    // changed alert goes to out and the editor's saved message to err. The stored row shows that
    // title, text and date are kept.
    const TerminalRun time = run(store, {"modify", "1", "--time", "9:15 pm"});
    EXPECT_EQ(time.code, 0) << time.err.toStdString();
    EXPECT_EQ(time.out,
              QLatin1String("Changed the one-time alert 1: 12/15/2026 09:15 PM Dentist\n"));
    EXPECT_EQ(time.err,
              QLatin1String("chimewell modify: Alert Saved: Alert Dentist has been set\n"));
    EXPECT_EQ(storedOneTimeAlerts(*store.db),
              QStringList{QStringLiteral("1|2026-12-15|09:15 PM|Dentist|Bring the card|0")} +
                  oneTime.mid(1));

    // --recurring may come before the RecNo. Title and text change, while dates, times, frequency
    // 2 and interval 3 stay.
    const TerminalRun recurring =
        run(store, {"modify", "--recurring", "1", "--title", "Water the plants", "--text", "all"});
    EXPECT_EQ(recurring.code, 0) << recurring.err.toStdString();
    EXPECT_EQ(storedRecurringAlerts(*store.db),
              QStringList{QStringLiteral(
                  "1|2027-01-05|08:00 PM|2027-01-20|08:00 PM|2|3|Water the plants|all|0")});

    // A daily frequency with an end moves alert 2 to the recurring list. One-time rows drop from 3
    // to 2, and a recurring row with RecNo 2 appears, holding frequency 1, interval 3 and the
    // title's control characters unescaped.
    const TerminalRun daily =
        run(store, {"modify", "2", "--frequency", "daily", "--until", "12/31/2026 09:00 AM"});
    EXPECT_EQ(daily.code, 0) << daily.err.toStdString();
    EXPECT_EQ(daily.out, QString("Changed the one-time alert 2 into a recurring one: 12/20/2026 "
                                 "09:00 AM Line\\nBreak\\x1b[31m\n"));
    EXPECT_EQ(storedOneTimeAlerts(*store.db).size(), 2);
    EXPECT_TRUE(storedRecurringAlerts(*store.db).contains(
        QStringLiteral("2|2026-12-20|09:00 AM|2026-12-31|09:00 AM|1|3|"
                       "Line\nBreak\x1b[31m||0")));
}

// The editor's checks, messages and questions: a refusal is 2, a question answered No is
// 3, and neither changes the store; --yes answers Yes.
TEST(ModifyCommand, AsksAndRefusesAsTheEditorDoes)
{
    TestStore store;
    addAlerts(store);
    const QStringList oneTime = storedOneTimeAlerts(*store.db);
    const QStringList recurring = storedRecurringAlerts(*store.db);
    // Each case must leave out empty and both lists exactly as captured, so a refused or declined
    // change writes nothing. Messages taken from the editor carry no hint to --help, while
    // argument refusals do. "Beta" on alert 3 is asked about because its date, 12/01/2026, is
    // before the clock's day; the duplicate case copies alert 1's title, date and time.
    const struct {
        QStringList line;
        int code;
        const char *err;
    } cases[] = {
        {{"modify", "3", "--title", "Dentist", "--date", "12/15/2026", "--time", "08:05 PM"},
         2,
         "chimewell modify: Duplicate Alert: You already have an alert titled: Dentist that is "
         "set for 08:05 PM\n"},
        {{"modify", "3", "--title", "Beta"},
         3,
         "chimewell modify: This Alert Will Not Trigger: The Alert Set Date is in the Past, "
         "Continue? (answered No; --yes answers Yes)\n"},
        {{"modify", "1", "--runs", "3"},
         2,
         "chimewell modify: --until, --for and --runs go with a recurring --frequency "
         "(chimewell --help lists the options)\n"},
        {{"modify", "1", "--recurring", "--for", "3", "--for-unit", "hour"},
         2,
         "chimewell modify: --for-unit hour is shorter than the alert's repeat unit, day "
         "(chimewell --help lists the options)\n"},
        {{"modify", "9", "--title", "X"},
         1,
         "chimewell modify: there is no one-time alert with RecNo 9 (chimewell list shows "
         "them)\n"},
        {{"modify", "--title", "X"},
         2,
         "chimewell modify: modify needs the RecNo of an alert (chimewell --help lists the "
         "options)\n"},
        {{"modify", "1", "--recurring", "--recurring"},
         2,
         "chimewell modify: --recurring is given twice (chimewell --help lists the options)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.join(QLatin1Char(' ')).toStdString());
        const TerminalRun result = run(store, c.line);
        EXPECT_EQ(result.code, c.code);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err, QLatin1String(c.err));
        EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime);
        EXPECT_EQ(storedRecurringAlerts(*store.db), recurring);
    }
    // With --yes the past-date question is answered Yes, and alert 3 is saved with its new title
    // as the last stored row.
    const TerminalRun yes = run(store, {"modify", "3", "--title", "Beta", "--yes"});
    EXPECT_EQ(yes.code, 0) << yes.err.toStdString();
    EXPECT_EQ(storedOneTimeAlerts(*store.db).last(),
              QStringLiteral("3|2026-12-01|10:00 AM|Beta||0"));
}

TEST(CleanupCommand, CleansTheKindAskedFor)
{
    // Only the alerts dated 12/12 should go. Those on the clock's own day, 12/13, stay even at the
    // same 08:00 AM.
    TestStore store; // today is 12/13/2026
    store.addOneTime(QStringLiteral("2026-12-12"), QStringLiteral("08:00 AM"),
                     QStringLiteral("yesterday"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:00 AM"),
                     QStringLiteral("today"));
    store.addRecurring({.date = QStringLiteral("2026-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-12"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("ended yesterday")});
    store.addRecurring({.date = QStringLiteral("2026-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-13"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("ends today")});
    // Rows are in the order added, so mid(1) drops the 12/12 one-time alert and the recurring
    // alert that ended 12/12.
    const QStringList oneTime = storedOneTimeAlerts(*store.db);
    const QStringList recurring = storedRecurringAlerts(*store.db);

    // "both" reports a count for each kind, singular for one, and err ends with the editor's
    // completion message after any earlier lines.
    const TerminalRun done = run(store, {"cleanup", "both", "--yes"});
    EXPECT_EQ(done.code, 0) << done.err.toStdString();
    EXPECT_EQ(done.out, QLatin1String("Removed 1 one-time alert and 1 recurring alert.\n"));
    EXPECT_TRUE(done.err.endsWith(QLatin1String(
        "\nchimewell cleanup: Maintenance Performed: The Specified Expired Alerts Have Been "
        "Removed\n")))
        << done.err.toStdString();
    EXPECT_EQ(storedOneTimeAlerts(*store.db), oneTime.mid(1));
    EXPECT_EQ(storedRecurringAlerts(*store.db), recurring.mid(1));

    // A second run finds nothing yet still exits 0, printing the plural for a count of 0.
    const TerminalRun nothing = run(store, {"cleanup", "recurring", "--yes"});
    EXPECT_EQ(nothing.code, 0);
    EXPECT_EQ(nothing.out, QLatin1String("Removed 0 recurring alerts.\n"));

    const struct {
        QStringList line;
        const char *error;
    } bad[] = {
        {{"cleanup"}, "cleanup needs one-time, recurring or both"},
        {{"cleanup", "all"}, "cleanup takes one-time, recurring or both, not all"},
    };
    for (const auto &c : bad) {
        SCOPED_TRACE(c.line.join(QLatin1Char(' ')).toStdString());
        expectRefusal(run(store, c.line), QStringLiteral("cleanup"), c.error);
    }
}

TEST(ManagerCommands, NeverCreateAStore)
{
    TestStore store;
    // The path lies inside a folder that does not exist. Each command must exit 1 and create
    // neither the file nor its folder.
    const QString missing = store.dir.filePath(QStringLiteral("elsewhere/Nudgery.mdb"));
    for (const QStringList &line : {QStringList{"list"}, QStringList{"delete", "1", "--yes"},
                                    QStringList{"cleanup", "both", "--yes"}}) {
        SCOPED_TRACE(line.first().toStdString());
        const TerminalRun result = run(store, line, missing);
        EXPECT_EQ(result.code, 1);
        EXPECT_EQ(result.err, QStringLiteral("chimewell %1: there is no alert store at %2\n")
                                  .arg(line.first(), missing));
        EXPECT_FALSE(QFile::exists(missing));
        EXPECT_FALSE(QFile::exists(QFileInfo(missing).path()));
    }
}

} // namespace
