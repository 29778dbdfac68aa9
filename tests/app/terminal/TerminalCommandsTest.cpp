/*
 * Tests rules that every terminal command shares, each case run through runChimewell on a new
 * TestStore. It covers how options are read and refused, how control and direction characters are
 * escaped in plain output and on stderr, and how a question is answered No unless --yes is given.
 * A refused argument ends with exit 2 and one stderr line naming the speaker. A question answered
 * No ends with exit 3 and leaves every stored row as it was, which storedAlerts lets the test
 * compare.
 */
#include "TerminalRun.h"
#include "manager/StoredRows.h"
#include "support/TestStore.h"

#include <gtest/gtest.h>

namespace {

// Every row of both tables, to tell whether a command changed the store.
QStringList storedAlerts(const TestStore &store)
{
    // Both tables' rows as text, one-time first, so two snapshots compare equal only if no row
    // changed.
    return storedOneTimeAlerts(*store.db) + storedRecurringAlerts(*store.db);
}

// Today is 12/13/2026 (the FakeClock's). RecNo 1 is Dentist, RecNo 2 expired yesterday.
void addDentistAndExpired(TestStore &store)
{
    // Dentist on 12/15 lies ahead of today, while the alert on 12/12 has expired, which gives
    // cleanup one alert to remove.
    store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2026-12-12"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Yesterday"));
}

// The program and every command read their options by the same rules, and refuse in the
// same words: "chimewell[ COMMAND]: WHY (chimewell --help lists the options)", exit 2.
TEST(TerminalCommands, EveryCommandReadsItsOptionsByTheSameRules)
{
    // A complete one-time add, to which a case adds the option it tries.
    const QStringList tea = {"--title", "Tea", "--date", "03/03/2027", "--time", "08:00 AM"};
    // A value that begins with '-' is taken as an option when it follows after a space, yet as a
    // value after '=', as "-5 degrees" shows. An empty value after '=' still counts as a value for
    // a flag, and as none for an option that needs one.
    const struct {
        QStringList line;
        const char *speaker;
        const char *error; // null: the line is taken
    } cases[] = {
        // An option given twice.
        {{"month", "--json", "--json"}, "chimewell month", "--json is given twice"},
        {{"month", "--today=12/13/2026", "--today", "12/14/2026"},
         "chimewell month",
         "--today is given twice"},
        {QStringList{"add"} + tea + QStringList{"--title", "Again"}, "chimewell add",
         "--title is given twice"},
        {QStringList{"add", "--yes"} + tea + QStringList{"--yes"}, "chimewell add",
         "--yes is given twice"},
        {{"list", "--sort", "AlertTitle", "--sort=AlertDate"},
         "chimewell list",
         "--sort is given twice"},
        {{"delete", "1", "--recurring", "--recurring"},
         "chimewell delete",
         "--recurring is given twice"},
        {{"cleanup", "both", "--yes", "--yes"}, "chimewell cleanup", "--yes is given twice"},
        {{"list", "--data-dir", "a", "--data-dir", "b"}, "chimewell", "--data-dir is given twice"},
        {{"import", "a.ics", "--json", "--json"}, "chimewell import", "--json is given twice"},
        // A value that is itself an option.
        {{"month", "--today", "--json"},
         "chimewell month",
         "--today needs a date as MM/DD/YYYY, not the option --json"},
        {{"add", "--title", "--date", "03/03/2027", "--time", "08:00 AM"},
         "chimewell add",
         "--title needs a title, not the option --date"},
        {QStringList{"add"} + tea + QStringList{"--text", "-5 degrees"}, "chimewell add",
         "--text needs a text, not the option -5 degrees"},
        {{"list", "--sort", "--json"},
         "chimewell list",
         "--sort needs a column, not the option --json"},
        {{"--data-dir", "--json", "month"},
         "chimewell",
         "--data-dir needs a folder, not the option --json"},
        // --opt=VALUE, also for a value that begins with '-'; a flag takes no value.
        {{"month", "--today=12/13/2026"}, nullptr, nullptr},
        {{"add", "--title=Tea", "--date=03/03/2027", "--time=08:00 AM", "--text=-5 degrees"},
         nullptr,
         nullptr},
        {{"list", "--sort=AlertTitle", "--asc"}, nullptr, nullptr},
        {{"month", "--json=yes"}, "chimewell month", "--json takes no value"},
        {QStringList{"add", "--yes=no"} + tea, "chimewell add", "--yes takes no value"},
        {{"list", "--recurring=1"}, "chimewell list", "--recurring takes no value"},
        {{"delete", "--yes=1", "1"}, "chimewell delete", "--yes takes no value"},
        {{"cleanup", "--yes=", "both"}, "chimewell cleanup", "--yes takes no value"},
        // Options in any order among the words.
        {{"delete", "--yes", "1"}, nullptr, nullptr},
        {{"cleanup", "--yes", "one-time"}, nullptr, nullptr},
        {{"export", "-"}, nullptr, nullptr},
        // An unknown option, or a word too many.
        {{"month", "--frobnicate"}, "chimewell month", "unknown option: --frobnicate"},
        {{"month", "12/2026", "01/2027"}, "chimewell month", "unexpected argument: 01/2027"},
        {QStringList{"add"} + tea + QStringList{"--colour=red"}, "chimewell add",
         "unknown option: --colour"},
        {QStringList{"add"} + tea + QStringList{"extra"}, "chimewell add",
         "unexpected argument: extra"},
        {{"list", "--frobnicate"}, "chimewell list", "unknown option: --frobnicate"},
        {{"list", "extra"}, "chimewell list", "unexpected argument: extra"},
        {{"delete", "1", "--all"}, "chimewell delete", "unknown option: --all"},
        {{"delete", "1", "2"}, "chimewell delete", "unexpected argument: 2"},
        {{"cleanup", "both", "--force"}, "chimewell cleanup", "unknown option: --force"},
        {{"cleanup", "both", "recurring"}, "chimewell cleanup", "unexpected argument: recurring"},
        {{"export", "--all"}, "chimewell export", "unknown option: --all"},
        {{"export", "a.ics", "b.ics"}, "chimewell export", "unexpected argument: b.ics"},
        {{"import", "a.ics", "--force"}, "chimewell import", "unknown option: --force"},
        {{"import", "a.ics", "b.ics"}, "chimewell import", "unexpected argument: b.ics"},
        {{"import", "--yes"}, "chimewell import", "import needs the calendar file to read"},
        // A missing value.
        {{"month", "--today"}, "chimewell month", "--today needs a date as MM/DD/YYYY"},
        {QStringList{"add"} + tea + QStringList{"--text"}, "chimewell add", "--text needs a text"},
        {{"add", "--title", "Tea", "--date=", "--time", "08:00 AM"},
         "chimewell add",
         "--date needs a date as MM/DD/YYYY"},
        {{"list", "--sort"}, "chimewell list", "--sort needs a column"},
        {{"list", "--sort="}, "chimewell list", "--sort needs a column"},
        {{"month", "--data-dir"}, "chimewell", "--data-dir needs a folder"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.join(QLatin1Char(' ')).toStdString());
        // A new store for every case, so a line that deletes or cleans up takes nothing away from
        // the next case.
        TestStore store;
        addDentistAndExpired(store);
        const TerminalRun result = runChimewell(c.line, store.path, store.clock);
        if (!c.error) {
            EXPECT_EQ(result.code, 0) << result.err.toStdString();
            continue;
        }
        EXPECT_EQ(result.code, 2);
        EXPECT_EQ(result.out, QString());
        // The refusal's whole stderr, in the shared form, with nothing on stdout.
        EXPECT_EQ(result.err, QStringLiteral("%1: %2 (chimewell --help lists the options)\n")
                                  .arg(QLatin1String(c.speaker), QLatin1String(c.error)));
    }
}

// Titles, texts and arguments reach the terminal with their control characters written as
// escapes, in every plain output and on stderr; only the line ends are real. So are the
// marks that turn the direction of the text round (which could make a line read as
// another), while an emoji's joiner stays.
TEST(TerminalCommands, ControlCharactersAreEscapedInEveryPlainOutput)
{
    // The title mixes C0 controls, U+0085, the override U+202E, the isolates U+2067 and U+2069,
    // the mark U+200F, and an emoji of two people joined by U+200D.
    const QString title = QStringLiteral("Bell\a\x1b[31mred\nnext\\\u0085end\u202Edne\u2067x\u2069"
                                         "\u200F\U0001F469\u200D\U0001F467");
    const QString shown = QStringLiteral(R"(Bell\x07\x1b[31mred\nnext\\\u0085end\u202edne\u2067x)"
                                         R"(\u2069\u200f)") +
                          QStringLiteral("\U0001F469\u200D\U0001F467");
    // A calendar file of an event of that title at the stored alert's day and time.
    QTemporaryDir files;
    const QString calendar = files.filePath(QStringLiteral("in.ics"));
    {
        // A second store holding the same alert exports it, so importing the file into a case's
        // store finds a duplicate.
        TestStore source;
        source.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"), title);
        runChimewell({"export", calendar}, source.path, source.clock);
    }
    // Bad values are echoed back escaped too: the time with a line feed in it, and the date ending
    // in ESC.
    const struct {
        QStringList line;
        QString out, err; // each to be found in what the command printed there
    } cases[] = {
        {{"month"}, "  20:05 " + shown + "\n", {}},
        {{"list"}, "12/13/2026  08:05 PM  " + shown + "\n", {}},
        {{"delete", "1"},
         {},
         "chimewell delete: Confirm Delete: Delete the 08:05 PM " + shown +
             " Alert? (answered No; --yes answers Yes)\n"},
        {{"delete", "1", "--yes"},
         "Deleted the one-time alert 1: 12/13/2026 08:05 PM " + shown,
         {}},
        {{"add", "--title", title, "--date", "12/13/2026", "--time", "08:05 PM"},
         {},
         "chimewell add: Duplicate Alert: You already have an alert titled: " + shown +
             " that is set for 08:05 PM\n"},
        {{"add", "--title", title, "--date", "3/3/2027", "--time", "08:05 PM"},
         "Set the one-time alert: 3/3/2027 08:05 PM " + shown + "\n",
         "chimewell add: Alert Saved: Alert " + shown + " has been set\n"},
        {{"add", "--title", "Tea", "--date", "3/3/2027", "--time", "8\n00 AM"},
         {},
         R"(chimewell add: --time: not a time as HH:NN AM or HH:NN PM: 8\n00 AM)"},
        {{"import", calendar},
         {},
         "\" (12/13/2026 08:05 PM): skipped: Duplicate Alert: You already have an alert titled: " +
             shown + " that is set for 08:05 PM\n"},
        {{"month", "--today", "1/1/2027\x1b"},
         {},
         R"(chimewell month: --today: not a date as MM/DD/YYYY: 1/1/2027\x1b)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.join(QLatin1Char(' ')).toStdString());
        TestStore store;
        // Each store holds the alert on 13 December, today, so month and list show it and a second
        // add of it is a duplicate.
        store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"), title);
        const TerminalRun result = runChimewell(c.line, store.path, store.clock);
        EXPECT_TRUE(result.out.contains(c.out)) << result.out.toStdString();
        EXPECT_TRUE(result.err.contains(c.err)) << result.err.toStdString();
        // No character may be a C0 or C1 control, the line separator U+2028, an embedding or
        // override from U+202A to U+202E, or an isolate from U+2066 to U+2069. Real line feeds are
        // the only exception, and format characters such as the joiner U+200D pass.
        for (const QChar ch : result.out + result.err)
            EXPECT_TRUE(ch == QLatin1Char('\n') ||
                        (ch.category() != QChar::Other_Control &&
                         ch.category() != QChar::Separator_Line &&
                         !(ch.unicode() >= 0x202A && ch.unicode() <= 0x202E) &&
                         !(ch.unicode() >= 0x2066 && ch.unicode() <= 0x2069)))
                << int(ch.unicode());
    }
}

// A question is printed with its answer: No, so nothing changes and the exit code is 3;
// or Yes, when --yes is given.
TEST(TerminalCommands, AQuestionIsAnsweredNoUnlessYesIsGiven)
{
    // Each line that asks, the question it asks, and what it prints once answered Yes. 12/1/2026
    // lies before today, delete 1 is Dentist, and cleanup finds only the 12/12 alert.
    const struct {
        QStringList line;
        QString question;
        QString done; // out after Yes
    } cases[] = {
        {{"add", "--title", "Standup", "--date", "3/3/2027", "--time", "10:00 AM", "--frequency",
          "every", "--every", "15", "--unit", "minute", "--runs", "4"},
         "chimewell add: Are You Sure?: Set an Alert Every 15 Minutes Until 3/3/2027 10:59 AM "
         "for Alert Titled: Standup?",
         "Set the recurring alert: 3/3/2027 10:00 AM Standup\n"},
        {{"add", "--title", "Late", "--date", "12/1/2026", "--time", "08:00 AM"},
         "chimewell add: This Alert Will Not Trigger: The Alert Set Date is in the Past, "
         "Continue?",
         "Set the one-time alert: 12/1/2026 08:00 AM Late\n"},
        {{"delete", "1"},
         "chimewell delete: Confirm Delete: Delete the 08:05 PM Dentist Alert?",
         "Deleted the one-time alert 1: 12/15/2026 08:05 PM Dentist\n"},
        {{"cleanup", "one-time"},
         "chimewell cleanup: Alert Clean Up: Delete One Time Alerts That Have Expired?",
         "Removed 1 one-time alert.\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line.join(QLatin1Char(' ')).toStdString());
        TestStore store;
        addDentistAndExpired(store);
        const QStringList before = storedAlerts(store);

        const TerminalRun declined = runChimewell(c.line, store.path, store.clock);
        // Answered No: exit 3, nothing on stdout, and only the question with its answer on stderr.
        EXPECT_EQ(declined.code, 3);
        EXPECT_EQ(declined.out, QString());
        EXPECT_EQ(declined.err, c.question + " (answered No; --yes answers Yes)\n");
        // The store is exactly as before.
        EXPECT_EQ(storedAlerts(store), before);

        const TerminalRun confirmed =
            runChimewell(c.line + QStringList{"--yes"}, store.path, store.clock);
        EXPECT_EQ(confirmed.code, 0);
        // The question is still printed, now with the answer --yes gave, before any further lines.
        EXPECT_TRUE(confirmed.err.startsWith(c.question + " (answered Yes by --yes)\n"))
            << confirmed.err.toStdString();
        EXPECT_EQ(confirmed.out, c.done);
        // Yes changed at least one row.
        EXPECT_NE(storedAlerts(store), before);
    }
}

} // namespace
