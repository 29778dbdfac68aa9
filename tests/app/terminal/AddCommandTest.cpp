/*
 * Runs the terminal add command against a throwaway store and a fake clock, then checks what it
 * stored, what it printed on stdout and stderr, and its exit status. Every test goes through
 * runAdd, so each run uses the same store file and clock, and the test reads the result back
 * through the store's own db handle. Refused alerts and malformed options both end with status 2
 * and nothing on stdout; only option errors carry the help hint. alertCount shows whether anything
 * reached either table.
 */
#include "TerminalRun.h"
#include "support/Files.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

namespace {

TerminalRun runAdd(TestStore &store, const QStringList &args)
{
    // The store's path and clock go with every call, so runs made one after another in a test
    // share one file and see each other's alerts.
    return runChimewell(QStringList{"add"} + args, store.path, store.clock);
}

// A one-time alert on 3 March 2027, with the options given after these.
QStringList dentist(const QStringList &more = {})
{
    // Typed zero-padded here; the confirmation prints the date as 3/3/2027 but keeps the time's
    // leading zero, as the expected lines below show.
    return QStringList{"--title", "Dentist", "--date", "03/03/2027", "--time", "08:05 PM"} + more;
}

qsizetype alertCount(const TestStore &store)
{
    // Both tables are summed, so a refused add of either kind shows up as an unchanged total.
    return store.db->allOneTimeAlerts().size() + store.db->allRecurringAlerts().size();
}

TEST(AddCommand, StoresAOneTimeAlertAndSaysSo)
{
    TestStore store;
    const TerminalRun result = runAdd(store, dentist({"--text", "bring the card"}));
    EXPECT_EQ(result.code, 0);
    // stdout carries the result line; the message-box title and text go to stderr behind the
    // command's name.
    EXPECT_EQ(result.out, QLatin1String("Set the one-time alert: 3/3/2027 08:05 PM Dentist\n"));
    EXPECT_EQ(result.err,
              QLatin1String("chimewell add: Alert Saved: Alert Dentist has been set\n"));
    const auto rows = store.db->allOneTimeAlerts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].AlertDate, QDate(2027, 3, 3));
    // The time is kept as text in the typed 12-hour form, while the date is kept as a QDate.
    EXPECT_EQ(rows[0].AlertTime, QLatin1String("08:05 PM"));
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(rows[0].AlertContent, QLatin1String("bring the card"));
}

// An empty store file, left by a making cut short, is not a dead end: reading says how it
// is mended, and the first add makes the store anew and says so.
TEST(AddCommand, MakesAStoreThatHoldsNothingAnew)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    // An empty byte array leaves a zero-byte file at the store's path.
    writeFile(path, {});
    const FakeClock clock;
    const TerminalRun listed = runChimewell({"list"}, path, clock);
    // Listing does not mend the file: it exits 1 and only says how it can be mended.
    EXPECT_EQ(listed.code, 1);
    EXPECT_EQ(listed.err, QStringLiteral("chimewell list: the alert store %1 holds nothing (its "
                                         "making had been cut short); adding an alert makes it "
                                         "anew\n")
                              .arg(path));
    const TerminalRun added = runChimewell(QStringList{"add"} + dentist(), path, clock);
    EXPECT_EQ(added.code, 0);
    EXPECT_TRUE(added.err.startsWith(QStringLiteral("chimewell add: the alert store %1 held "
                                                    "nothing (its making had been cut short); "
                                                    "it was made anew\n")
                                         .arg(path)))
        << added.err.toStdString();
    // A separate read-only open afterwards finds a working store holding just the one alert.
    EXPECT_EQ(AlertDb(path, AlertDb::Access::ReadOnly).allOneTimeAlerts().size(), 1);
}

// A four-digit year is the year it says, stored and listed so, however few its digits.
TEST(AddCommand, AYearOfFourDigitsIsTheYearItSays)
{
    TestStore store;
    // Year 0030 must stay year 30, not a two-digit 2030; --yes is given so a question cannot stop
    // the add.
    const TerminalRun added =
        runAdd(store, {"--title", "Ides", "--date", "03/05/0030", "--time", "08:00 AM", "--yes"});
    EXPECT_EQ(added.code, 0) << added.err.toStdString();
    EXPECT_EQ(added.out, QLatin1String("Set the one-time alert: 3/5/0030 08:00 AM Ides\n"));
    const auto rows = store.db->allOneTimeAlerts();
    ASSERT_EQ(rows.size(), 1);
    // The confirmation prints 3/5/0030, dropping the month's zero but keeping all four year
    // digits, while list prints 03/05/0030.
    EXPECT_EQ(rows[0].AlertDate, QDate(30, 3, 5));
    const TerminalRun listed = runChimewell({"list"}, store.path, store.clock);
    EXPECT_TRUE(listed.out.contains(QLatin1String("03/05/0030  08:00 AM  Ides")))
        << listed.out.toStdString();
}

TEST(AddCommand, StoresRecurringAlertsByTheirEnd)
{
    TestStore store;
    // A one-digit month, a one-digit hour and a lowercase "pm" are accepted; the stored time
    // becomes 07:30 PM.
    const TerminalRun weekly =
        runAdd(store, {"--title", "Bins", "--date", "1/5/2027", "--time", "7:30 pm", "--frequency",
                       "weekly", "--until", "12/28/2027 07:30 PM"});
    EXPECT_EQ(weekly.code, 0) << weekly.err.toStdString();
    EXPECT_EQ(weekly.out, QLatin1String("Set the recurring alert: 1/5/2027 07:30 PM Bins\n"));
    const TerminalRun monthly =
        runAdd(store, {"--title", "Rent", "--date", "01/31/2027", "--time", "09:00 AM",
                       "--frequency", "monthly", "--runs", "2"});
    EXPECT_EQ(monthly.code, 0) << monthly.err.toStdString();
    // The rows come back in the order the alerts were added: Bins, then Rent.
    const auto rows = store.db->allRecurringAlerts();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AlertTime, QLatin1String("07:30 PM"));
    EXPECT_EQ(rows[0].AlertEndDate, QDate(2027, 12, 28));
    EXPECT_EQ(rows[0].AlertEndTime, QLatin1String("07:30 PM"));
    EXPECT_EQ(rows[0].AlertInterval, 4);
    // Two monthly runs from 31 January 2027 fall on 31 January and 28 February, because February
    // has no 31st; the end date is that second run.
    EXPECT_EQ(rows[1].AlertEndDate, QDate(2027, 2, 28));
    EXPECT_EQ(rows[1].AlertInterval, 5);
    EXPECT_EQ(rows[1].AlertFrequency, 1);
}

// Fifty characters as a reader counts them, whatever their code units; blanks around the
// title are not counted, nor stored.
TEST(AddCommand, TakesFiftyCharactersOfAnyKind)
{
    // Each flag is a pair of regional-indicator code points, four UTF-16 units. So the first title
    // is 50 characters in 200 units, and the second is 50 e-plus-accent clusters in 100 units. The
    // third is 53 units that trim to 50 x's.
    const QString titles[] = {
        QStringLiteral("\U0001F1EB\U0001F1F7").repeated(50), QStringLiteral("e\u0301").repeated(50),
        QStringLiteral("  ") + QString(50, QLatin1Char('x')) + QStringLiteral(" ")};
    TestStore store;
    for (const QString &title : titles) {
        const TerminalRun result =
            runAdd(store, {"--title", title, "--date", "3/3/2027", "--time", "08:00 AM"});
        EXPECT_EQ(result.code, 0) << result.err.toStdString();
        // last() picks the alert just added; its stored title must be the trimmed form.
        EXPECT_EQ(store.db->allOneTimeAlerts().last().AlertTitle, title.trimmed());
    }
}

TEST(AddCommand, ARefusalIsPrintedWithItsTitleAndStoresNothing)
{
    const struct {
        const char *name;
        QStringList args;
        const char *err;
    } cases[] = {
        {"M2", dentist({"--yes"}),
         "Duplicate Alert: You already have an alert titled: Dentist that is set for 08:05 PM"},
        {"M1",
         {"--title", "", "--date", "3/3/2027", "--time", "08:00 AM"},
         "No Title Specified: Please Enter an Alert Title"},
        {"M7",
         {"--title", "Gym", "--date", "3/3/2027", "--time", "08:00 AM", "--frequency", "daily"},
         "Invalid End Date: Multiple Alerts Require A Valid End Date"},
        {"M2, the title typed with blanks around it",
         {"--title", " Dentist ", "--date", "03/03/2027", "--time", "08:05 PM"},
         "Duplicate Alert: You already have an alert titled: Dentist that is set for 08:05 PM"},
        {"M9",
         {"--title", "Gym", "--date", "3/3/2027", "--time", "08:00 AM", "--frequency", "daily",
          "--for", "1", "--for-unit", "day"},
         "Multiple Alerts Must Run More Than Once: This alert does not qualify as a Multiple "
         "Alert, use a frequency of ONCE instead to create a One Time Alert"},
        {"M9, one run every 15 minutes",
         {"--title", "Gym", "--date", "3/3/2027", "--time", "08:00 AM", "--frequency", "every",
          "--every", "15", "--unit", "minute", "--runs", "1", "--yes"},
         "Multiple Alerts Must Run More Than Once: This alert does not qualify as a Multiple "
         "Alert, use a frequency of ONCE instead to create a One Time Alert"},
        {"an end past the last day the store holds, before any question",
         {"--title", "Late", "--date", "12/31/9999", "--time", "11:00 PM", "--frequency", "every",
          "--every", "99", "--unit", "minute", "--runs", "2", "--yes"},
         "Invalid End Date: Alert End Date Must Be No Later Than 12/31/9999 11:59 PM"},
    };
    // One Dentist alert is stored first, so the duplicate cases have something to clash with; "
    // Dentist " clashes because it trims to that title.
    TestStore store;
    ASSERT_EQ(runAdd(store, dentist()).code, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const TerminalRun result = runAdd(store, c.args);
        // Every refusal exits 2. In the last case, 12/31/9999 11:00 PM plus 99 minutes puts the
        // second run at 12:39 AM on a day past 12/31/9999, so it is refused even though --yes is
        // given.
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, QString());
        // Refusals of the alert itself carry no --help hint, unlike the option errors in the next
        // test.
        EXPECT_EQ(result.err,
                  QStringLiteral("chimewell add: ") + QLatin1String(c.err) + QLatin1Char('\n'));
        // Each refusal leaves the count at the one alert stored before the loop.
        EXPECT_EQ(alertCount(store), 1);
    }
}

TEST(AddCommand, BadOptionsGetOneClearLine)
{
    // A shared prefix for the cases that choose the every frequency.
    const QStringList every = {"--frequency", "every"};
    const struct {
        QStringList args;
        const char *err;
    } cases[] = {
        {{"--title", "Gym", "--date", "3/3/2027"}, "--time is required"},
        {{"--title", "Gym", "--date=", "--time", "08:00 AM"}, "--date needs a date as MM/DD/YYYY"},
        {{"--title", QString(51, QLatin1Char('x')), "--date", "3/3/2027", "--time", "08:00 AM"},
         "--title: at most 50 characters"},
        {{"--title", QStringLiteral("\U0001F1EB\U0001F1F7").repeated(51), "--date", "3/3/2027",
          "--time", "08:00 AM"},
         "--title: at most 50 characters"},
        {{"--title", "Gym", "--date", "02/30/2027", "--time", "08:00 AM"},
         "--date: not a date as MM/DD/YYYY: 02/30/2027"},
        {{"--title", "Gym", "--date", "13/45/2026", "--time", "08:00 AM"},
         "--date: not a date as MM/DD/YYYY: 13/45/2026"},
        {{"--title", "Gym", "--date", "3/3/2027", "--time", "13:00 PM"},
         "--time: not a time as HH:NN AM or HH:NN PM: 13:00 PM"},
        {dentist({"--frequency", "fortnightly"}),
         "--frequency: one of once, hourly, daily, weekly, monthly, yearly, every, not "
         "fortnightly"},
        {dentist(every + QStringList{"--every", "0"}), "--every: a count from 1 to 99, not 0"},
        {dentist({"--frequency", "daily", "--runs", "100"}),
         "--runs: a count from 1 to 99, not 100"},
        {dentist(every + QStringList{"--unit", "fortnight"}),
         "--unit: one of minute, hour, day, week, month, year, not fortnight"},
        {dentist({"--frequency", "daily", "--every", "2"}),
         "--every and --unit go with --frequency every"},
        {dentist({"--unit", "day"}), "--every and --unit go with --frequency every"},
        {dentist({"--frequency", "daily", "--until", "12/31/2027 08:00 AM", "--runs", "3"}),
         "give one end: --until, --for with --for-unit, or --runs"},
        {dentist({"--runs", "3"}), "--until, --for and --runs go with a recurring --frequency"},
        {dentist({"--frequency", "daily", "--for", "3"}), "--for and --for-unit go together"},
        {dentist({"--frequency", "daily", "--until", "12/31/2027"}),
         "--until: not a date and time as \"MM/DD/YYYY HH:NN AM\": 12/31/2027"},
        {dentist({"--frequency", "daily", "--until", "02/31/2027 08:00 AM"}),
         "--until: not a date and time as \"MM/DD/YYYY HH:NN AM\": 02/31/2027 08:00 AM"},
        {dentist({"--frequency", "daily", "--for", "3", "--for-unit", "hour"}),
         "--for-unit hour is shorter than the alert's repeat unit, day"},
    };
    // No case gets as far as storing, so the fresh store must still be empty after all of them.
    TestStore store;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        // The 51-flag title fails on its 51 characters; its 204 UTF-16 units are not what is
        // counted.
        const TerminalRun result = runAdd(store, c.args);
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, QString());
        // Each option error ends with the pointer to --help, which the content refusals above
        // lack.
        EXPECT_EQ(result.err, QStringLiteral("chimewell add: %1 (chimewell --help lists the "
                                             "options)\n")
                                  .arg(QLatin1String(c.err)));
    }
    EXPECT_EQ(alertCount(store), 0);
}

} // namespace
