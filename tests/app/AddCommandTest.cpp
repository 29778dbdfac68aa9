/*
 * Runs the add command against a fresh TestStore, with its output and error streams captured in
 * strings, and checks the exit code, the printed lines and the rows left in the store. The
 * expected codes are 0 when an alert is stored, 2 for a refusal or a bad option, and 3 when a
 * confirming question is answered No. Each test makes its own store, but the runs inside one test
 * share it, so an alert stored earlier can cause a later refusal, such as the duplicate title.
 */
#include "support/TestStore.h"

#include "app/AddCommand.h"

#include <gtest/gtest.h>

namespace {

// What one run left behind: the command's return value and everything it wrote to each stream.
struct Output {
    int code;
    QString out;
    QString err;
};

// Hands the command the store's path and clock, so dates are judged against the store's clock and
// not the machine's.
Output runAdd(TestStore &store, const QStringList &args)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    const int code = runAddCommand(args, store.path, store.clock, outStream, errStream);
    return {code, out, err};
}

// A one-time alert on 3 March 2027, with the options given after these.
QStringList dentist(const QStringList &more = {})
{
    return QStringList{"--title", "Dentist", "--date", "03/03/2027", "--time", "08:05 PM"} + more;
}

// Counts both tables together, so a check that nothing was stored covers one-time and recurring
// alerts alike.
qsizetype alertCount(const TestStore &store)
{
    return store.db->allOneTimeAlerts().size() + store.db->allRecurringAlerts().size();
}

// The date is read from MM/DD/YYYY, and the time is stored in the same text form it was typed in.
TEST(AddCommand, StoresAOneTimeAlertAndSaysSo)
{
    TestStore store;
    const Output result = runAdd(store, dentist({"--text", "bring the card"}));
    EXPECT_EQ(result.code, 0);
    EXPECT_EQ(result.out, QLatin1String("Alert Dentist has been set\n"));
    EXPECT_EQ(result.err, QString());
    const auto rows = store.db->allOneTimeAlerts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].AlertDate, QDate(2027, 3, 3));
    EXPECT_EQ(rows[0].AlertTime, QLatin1String("08:05 PM"));
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(rows[0].AlertContent, QLatin1String("bring the card"));
}

// Rows come back in the order they were added. The weekly time typed as "7:30 pm" is stored as
// "07:30 PM", and weekly is stored as interval 4. For the monthly alert, interval is 5 and
// frequency is 1. It starts on 31 January and runs twice, so it must end on 28 February 2027,
// because February has no 31st.
TEST(AddCommand, StoresRecurringAlertsByTheirEnd)
{
    TestStore store;
    const Output weekly =
        runAdd(store, {"--title", "Bins", "--date", "1/5/2027", "--time", "7:30 pm", "--frequency",
                       "weekly", "--until", "12/28/2027 07:30 PM"});
    EXPECT_EQ(weekly.code, 0) << weekly.err.toStdString();
    const Output monthly = runAdd(store, {"--title", "Rent", "--date", "01/31/2027", "--time",
                                          "09:00 AM", "--frequency", "monthly", "--runs", "2"});
    EXPECT_EQ(monthly.code, 0) << monthly.err.toStdString();
    const auto rows = store.db->allRecurringAlerts();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AlertTime, QLatin1String("07:30 PM"));
    EXPECT_EQ(rows[0].AlertEndDate, QDate(2027, 12, 28));
    EXPECT_EQ(rows[0].AlertEndTime, QLatin1String("07:30 PM"));
    EXPECT_EQ(rows[0].AlertInterval, 4);
    EXPECT_EQ(rows[1].AlertEndDate, QDate(2027, 2, 28));
    EXPECT_EQ(rows[1].AlertInterval, 5);
    EXPECT_EQ(rows[1].AlertFrequency, 1);
}

// Four runs every 15 minutes from 10:00 AM must give an end of 10:59 AM, both in the question and
// in the stored row. The row keeps the step of 15 as the frequency and the minute unit as interval
// 1.
TEST(AddCommand, AQuestionIsAnsweredNoUnlessYesIsGiven)
{
    const QStringList standup = {"--title",  "Standup",     "--date", "3/3/2027", "--time",
                                 "10:00 AM", "--frequency", "every",  "--every",  "15",
                                 "--unit",   "minute",      "--runs", "4"};
    const QString m11 = QStringLiteral("chimewell add: Are You Sure?: Set an Alert Every 15 "
                                       "Minutes Until 3/3/2027 10:59 AM for Alert Titled: "
                                       "Standup?");
    // Without --yes, the question still goes to the error stream, is answered No, and the run
    // exits 3 with nothing stored. With --yes, the same question is printed with the answer Yes.
    TestStore store;
    const Output declined = runAdd(store, standup);
    EXPECT_EQ(declined.code, 3);
    EXPECT_EQ(declined.out, QString());
    EXPECT_EQ(declined.err, m11 + QStringLiteral(" No (--yes answers Yes)\n"));
    EXPECT_EQ(alertCount(store), 0);

    const Output confirmed = runAdd(store, standup + QStringList{"--yes"});
    EXPECT_EQ(confirmed.code, 0);
    EXPECT_EQ(confirmed.err, m11 + QStringLiteral(" Yes (--yes)\n"));
    EXPECT_EQ(confirmed.out, QLatin1String("Alert Standup has been set\n"));
    const auto rows = store.db->allRecurringAlerts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].AlertEndTime, QLatin1String("10:59 AM"));
    EXPECT_EQ(rows[0].AlertFrequency, 15);
    EXPECT_EQ(rows[0].AlertInterval, 1);

    // A date in the past asks too.
    const Output past =
        runAdd(store, {"--title", "Late", "--date", "12/1/2026", "--time", "08:00 AM"});
    EXPECT_EQ(past.code, 3);
    EXPECT_EQ(past.err, QLatin1String("chimewell add: This Alert Will Not Trigger: The Alert Set "
                                      "Date is in the Past, Continue? No (--yes answers Yes)\n"));
}

// The store already holds Dentist, so M2 is a duplicate. Every other case must be refused with
// exit 2 and must leave the count at that one alert.
TEST(AddCommand, ARefusalIsPrintedWithItsTitleAndStoresNothing)
{
    const struct {
        const char *name;
        QStringList args;
        const char *err;
    } cases[] = {
        {"M2", dentist(),
         "Duplicate Alert: You already have an alert titled: Dentist that is set for 08:05 PM"},
        {"M1",
         {"--title", "", "--date", "3/3/2027", "--time", "08:00 AM"},
         "No Title Specified: Please Enter an Alert Title"},
        {"M7",
         {"--title", "Gym", "--date", "3/3/2027", "--time", "08:00 AM", "--frequency", "daily"},
         "Invalid End Date: Multiple Alerts Require A Valid End Date"},
        {"M9",
         {"--title", "Gym", "--date", "3/3/2027", "--time", "08:00 AM", "--frequency", "daily",
          "--for", "1", "--for-unit", "day"},
         "Multiple Alerts Must Run More Than Once: This alert does not qualify as a Multiple "
         "Alert, use a frequency of ONCE instead to create a One Time Alert"},
        {"unreadable date",
         {"--title", "Gym", "--date", "02/30/2027", "--time", "08:00 AM"},
         "Unreadable Start Date: The start date and time \"02/30/2027 08:00 AM\" cannot be read "
         "as a date and time. Pick the start date again."},
    };
    TestStore store;
    ASSERT_EQ(runAdd(store, dentist()).code, 0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const Output result = runAdd(store, c.args);
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err,
                  QStringLiteral("chimewell add: ") + QLatin1String(c.err) + QLatin1Char('\n'));
        EXPECT_EQ(alertCount(store), 1);
    }
}

// Each bad option gets exactly one line prefixed with the command's name, exit 2 and no output.
// All cases share one store, and the final count checks that none of them stored anything.
TEST(AddCommand, BadOptionsGetOneClearLine)
{
    // The options that turn on --every and --unit, reused by the cases that test those two.
    const QStringList every = {"--frequency", "every"};
    const struct {
        QStringList args;
        const char *err;
    } cases[] = {
        {dentist({"--colour", "red"}), "unknown option: --colour"},
        {dentist({"extra"}), "unknown option: extra"},
        {dentist({"--text"}), "--text needs a value"},
        {{"--title", "--date", "3/3/2027", "--time", "08:00 AM"}, "--title needs a value"},
        {dentist({"--title", "Again"}), "--title is given twice"},
        {dentist({"--yes", "--yes"}), "--yes is given twice"},
        {{"--title", "Gym", "--date", "3/3/2027"}, "--time is required"},
        {{"--title", QString(51, QLatin1Char('x')), "--date", "3/3/2027", "--time", "08:00 AM"},
         "--title: at most 50 characters"},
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
        {dentist({"--frequency", "daily", "--for", "3", "--for-unit", "hour"}),
         "--for-unit hour is shorter than the alert's repeat unit, day"},
    };
    TestStore store;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const Output result = runAdd(store, c.args);
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, QString());
        EXPECT_EQ(result.err,
                  QStringLiteral("chimewell add: ") + QLatin1String(c.err) + QLatin1Char('\n'));
    }
    EXPECT_EQ(alertCount(store), 0);
}

} // namespace
