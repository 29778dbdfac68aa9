/*
 * Runs AlertSave::save against a TestStore database and checks, box for box, what it asks and
 * tells, what it stores and where it moves the calendar. Each test opens an AlertEditorModel the
 * way the calendar and manager do (SetCurrentAlert, then fill), types into it, declares the
 * expected boxes with their answers, then compares the boxes shown, the rows of both tables and
 * the days recorded by the save's callback. Boxes are written as "kind | title | text" strings by
 * info, question and shown, so a whole sequence compares as one list. The last tests open several
 * connections to one store file, on threads or from a hook that runs while a question waits, to
 * check the rules when writers overlap.
 */
#include "support/AskingMessageBoxes.h"
#include "support/TestStore.h"

#include "editor/AlertEditorModel.h"
#include "editor/AlertSave.h"
#include "editor/EditorChoices.h"
#include "store/DateText.h"

#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Answer = MessageBoxes::Answer;

// Writes an Ok information box in the form shown() gives it, so expected and actual lists compare
// as plain strings.
QString info(const QString &title, const QString &text)
{
    return QStringLiteral("information/ok | ") + title + QStringLiteral(" | ") + text;
}

// The same form for a Yes/No question.
QString question(const QString &title, const QString &text)
{
    return QStringLiteral("question/yes-no | ") + title + QStringLiteral(" | ") + text;
}

// Turns each recorded box into the form info or question gives; any other pairing of icon and
// buttons is tagged other, so an unexpected kind of box fails the comparison instead of passing as
// one of these.
QStringList shown(const FakeMessageBoxes &boxes)
{
    QStringList out;
    for (const FakeMessageBoxes::Box &b : boxes.shown) {
        const bool ask =
            b.icon == MessageBoxes::Icon::Question && b.buttons == MessageBoxes::Buttons::YesNo;
        const bool tell =
            b.icon == MessageBoxes::Icon::Information && b.buttons == MessageBoxes::Buttons::Ok;
        out << (ask    ? question(b.title, b.text)
                : tell ? info(b.title, b.text)
                       : QStringLiteral("other | ") + b.title + QStringLiteral(" | ") + b.text);
    }
    return out;
}

// Declares the boxes of `lines`, written as shown() writes them, in their order: a question
// is given the next of `answers`, an information box Ok.
void expectBoxes(FakeMessageBoxes &boxes, const QStringList &lines, QList<Answer> answers = {})
{
    for (const QString &line : lines) {
        // Splitting gives kind, title and text; only the title, parts.at(1), is handed to
        // expect().
        const QStringList parts = line.split(QStringLiteral(" | "));
        Answer answer = Answer::Ok;
        if (parts.first() == QLatin1String("question/yes-no")) {
            // An ASSERT in a void helper returns from it on failure, so the remaining boxes are
            // left undeclared.
            ASSERT_FALSE(answers.isEmpty()) << "no answer for " << line.toStdString();
            answer = answers.takeFirst();
        }
        boxes.expect(parts.at(1), answer);
    }
    // Answers left over mean the caller gave more answers than there are questions.
    EXPECT_TRUE(answers.isEmpty()) << "more answers than questions";
}

// Titles and texts used by several tests; saved is the box for a stored alert titled Gym.
const QString savedTitle = QStringLiteral("Alert Saved");
const QString saved = info(savedTitle, QStringLiteral("Alert Gym has been set"));
const QString areYouSure = QStringLiteral("Are You Sure?");
const QString duplicateTitle = QStringLiteral("Duplicate Alert, Please Modify The Title");
const QString runMoreThanOnce = QStringLiteral("Multiple Alerts Must Run More Than Once");

// A store, an editor on it and the save, with the months the calendar was moved to.
struct Save {
    // Holds the database, the shared state and the fake boxes that the editor and the save both
    // work on.
    TestStore store;
    AlertEditorModel editor{store.boxes};
    // Declared before saver, so the list exists before the callback that appends to it is handed
    // over.
    QList<QDate> shownMonths;
    // The callback gets the day the calendar is moved to after a store; a refused save never calls
    // it, which the tests check by the list's size.
    AlertSave saver{store.state, [this](QDate anchor) { shownMonths.append(anchor); }};

    // Opens the editor as the New button does: a reset record on the chosen day.
    void openNew(QDate day = QDate(2027, 3, 3))
    {
        CurrentAlertValues v;
        // ModifyMode 0 is a new alert; only its day is set.
        v.ModifyMode = qint64(0);
        v.AlertDate = day;
        SetCurrentAlert(store.state.CurrentAlert, true, v);
        editor.fill(store.state.CurrentAlert);
    }
    // Opens a stored alert as the manager does.
    void open(const OneTimeAlertRow &row)
    {
        CurrentAlertValues v;
        v.ModifyMode = qint64(1);
        v.AlertDate = row.AlertDate;
        v.AlertTime = row.AlertTime;
        v.AlertTitle = row.AlertTitle;
        v.AlertContent = row.AlertContent;
        // RecNo with MultiAlert false names a row of the one-time table; the same RecNo can exist
        // in the recurring table.
        v.RecNo = qint64(row.RecNo);
        v.MultiAlert = false;
        SetCurrentAlert(store.state.CurrentAlert, true, v);
        editor.fill(store.state.CurrentAlert);
    }
    void open(const RecurringAlertRow &row)
    {
        CurrentAlertValues v;
        v.ModifyMode = qint64(1);
        v.AlertDate = row.AlertDate;
        v.AlertEndDate = row.AlertEndDate;
        v.AlertTime = row.AlertTime;
        v.AlertEndTime = row.AlertEndTime;
        v.AlertTitle = row.AlertTitle;
        v.AlertContent = row.AlertContent;
        // Interval and frequency are carried so fill opens the alert in the Every look with its
        // count and unit.
        v.AlertInterval = row.AlertInterval;
        v.AlertFrequency = row.AlertFrequency;
        v.RecNo = qint64(row.RecNo);
        v.MultiAlert = true;
        SetCurrentAlert(store.state.CurrentAlert, true, v);
        editor.fill(store.state.CurrentAlert);
    }
    // Title, start ("10:00 AM") and the frequency with its counts, units and run mode.
    void enter(const QString &title, const QString &date, const QString &time,
               const EditorChoices &choices = {})
    {
        editor.setTitle(title);
        editor.setStartDate(date);
        // Splits text such as "10:00 AM" into the five-character dial time and the half; anything
        // not ending in PM is morning.
        editor.setStartTime(time.left(5));
        editor.setStartPm(time.endsWith(QLatin1String("PM")));
        // A choice the editor cannot reach fails the calling test here.
        ASSERT_TRUE(chooseOnEditor(editor, choices));
    }
    void enterEnd(const QString &date, const QString &time)
    {
        // Same split as enter(); the end date text is set as given, so a caller can pass text that
        // is not a bare date.
        editor.setEndDate(date);
        editor.setEndTime(time.left(5));
        editor.setEndPm(time.endsWith(QLatin1String("PM")));
    }
    // True when the alert was stored.
    bool save() { return saver.save(editor); }
    qsizetype rowCount() const
    {
        // Counts both tables, so a change of kind, which removes one row and adds another, shows
        // no net change.
        return store.db->allOneTimeAlerts().size() + store.db->allRecurringAlerts().size();
    }
};

// Daily (code 3) with the given run mode; a Run For count is in days, and Run Until needs its end
// entered separately.
EditorChoices daily(RunMode mode = RunMode::Until, int forCount = 1)
{
    EditorChoices c;
    c.frequencyCode = 3;
    c.runMode = mode;
    c.forCount = forCount;
    return c;
}

TEST(AlertSave, EachMessageLetterForLetter)
{
    // A one-time Gym at 10:00 AM on the day openNew set, with nothing that would raise a question.
    const auto gym = [](Save &s) {
        s.enter(QStringLiteral("Gym"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"));
    };
    struct Case {
        const char *name;
        // Sets up the store and the editor; boxes lists every box expected, in order, and stored
        // says whether a row is added.
        std::function<void(Save &)> arrange;
        QStringList boxes;
        bool stored;
        QList<Answer> answers = {}; // to the questions among the boxes, in order
    };
    const Case cases[] = {
        {"M1 one-time",
         [](Save &s) { s.enter({}, QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM")); },
         {info("No Title Specified", "Please Enter an Alert Title")},
         false},
        {"M1 recurring",
         [](Save &s) {
             s.enter({}, QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"), daily());
         },
         {info("No Title Specified", "Please Enter an Alert Title")},
         false},
        {"M2 and the trimmed title",
         [&](Save &s) {
             // The stored title has blanks around it yet still matches Gym, and the message names
             // it without them.
             s.store.addOneTime("2027-03-03", "10:00 AM", "  Gym ");
             gym(s);
         },
         {info("Duplicate Alert",
               "You already have an alert titled: Gym that is set for 10:00 AM")},
         false},
        {"M3",
         [&](Save &s) {
             // A recurring Gym blocks any alert of that title, here a one-time one, whatever its
             // day and time.
             s.store.addRecurring({.date = "2027-01-01",
                                   .time = "07:00 AM",
                                   .endDate = "2027-12-31",
                                   .endTime = "07:00 AM",
                                   .frequency = 1,
                                   .interval = 3,
                                   .title = "Gym"});
             gym(s);
         },
         {info(duplicateTitle, "A Multiple Alert titled: Gym already exists in the system. To "
                               "avoid possible conflict, Multiple Alerts require unique titles.")},
         false},
        {"M4 declined",
         [](Save &s) {
             // A start that the store's clock counts as past asks M4, and No stops with no row and
             // no calendar move.
             s.enter(QStringLiteral("Gym"), QStringLiteral("12/13/2026"),
                     QStringLiteral("10:30 AM"));
         },
         {question("This Alert Will Not Trigger", "The Alert Set Date is in the Past, Continue?")},
         false,
         {Answer::No}},
        {"M4 answered Yes",
         [](Save &s) {
             // Yes to M4 stores the past alert and then reports it saved.
             s.enter(QStringLiteral("Gym"), QStringLiteral("12/1/2026"),
                     QStringLiteral("10:00 AM"));
         },
         {question("This Alert Will Not Trigger", "The Alert Set Date is in the Past, Continue?"),
          saved},
         true,
         {Answer::Yes}},
        {"M5",
         [](Save &s) {
             // A one-time Gym at the same 10:00 AM, on another day, blocks a new recurring Gym
             // with M5.
             s.store.addOneTime("2026-01-01", "10:00 AM", "Gym");
             s.enter(QStringLiteral("Gym"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"),
                     daily(RunMode::For, 2));
         },
         {info(duplicateTitle, "An alert titled: Gym already exists in the system. To avoid "
                               "possible conflict, Multiple Alerts require unique titles.")},
         false},
        {"M6 declined",
         [](Save &s) {
             // A recurring start in the past asks M6, a different question from the one-time M4.
             s.enter(QStringLiteral("Gym"), QStringLiteral("12/1/2026"), QStringLiteral("10:00 AM"),
                     daily(RunMode::For, 2));
         },
         {question("Alert Starts in The Past", "The Alert Start Date is in the Past, Continue?")},
         false,
         {Answer::No}},
        {"M7",
         [](Save &s) {
             // Run Until with no end date entered is refused with M7.
             s.enter(QStringLiteral("Gym"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"),
                     daily());
         },
         {info("Invalid End Date", "Multiple Alerts Require A Valid End Date")},
         false},
        {"M8 declined after M6",
         [](Save &s) {
             // Both past questions are asked in order: Yes to the start lets the end be asked, and
             // No to that stops the save.
             s.enter(QStringLiteral("Gym"), QStringLiteral("12/1/2026"), QStringLiteral("10:00 AM"),
                     daily());
             s.enterEnd(QStringLiteral("12/5/2026"), QStringLiteral("10:00 AM"));
         },
         {question("Alert Starts in The Past", "The Alert Start Date is in the Past, Continue?"),
          question("This Alert Will Not Trigger", "The Alert End Date is in the Past, Continue?")},
         false,
         {Answer::Yes, Answer::No}},
        {"M9: Daily, Run For 01 Day",
         [](Save &s) {
             // A daily alert that runs for one day runs only once, so it is refused as not being a
             // Multiple Alert.
             s.enter(QStringLiteral("Gym"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"),
                     daily(RunMode::For, 1));
         },
         {info(runMoreThanOnce, "This alert does not qualify as a Multiple Alert, use a frequency "
                                "of ONCE instead to create a One Time Alert")},
         false},
        {"M10",
         [](Save &s) {
             s.enter(QStringLiteral("Gym"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"),
                     daily());
             // An end one day before the start is refused even though both lie ahead.
             s.enterEnd(QStringLiteral("3/2/2027"), QStringLiteral("10:00 AM"));
         },
         {info(runMoreThanOnce, "Alert End Date Must Be After Alert Beginning Date")},
         false},
        {"M11 declined",
         [](Save &s) {
             // Every with default counts repeats each minute; a minute unit asks M11 with the end
             // spelled out, and No stops the save.
             EditorChoices everyMinute;
             everyMinute.frequencyCode = 7;
             s.enter(QStringLiteral("Gym"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"),
                     everyMinute);
             s.enterEnd(QStringLiteral("3/3/2027"), QStringLiteral("11:00 AM"));
         },
         {question("Are You Sure?",
                   "Set an Alert Every Minute Until 3/3/2027 11:00 AM for Alert Titled: Gym?")},
         false,
         {Answer::No}},
        {"M12", gym, {saved}, true},
        {"a start date that is no date",
         [](Save &s) {
             // There is no 30th of February, so the start cannot be read; the box quotes the date
             // and time as joined.
             s.enter(QStringLiteral("Gym"), QStringLiteral("2/30/2027"),
                     QStringLiteral("10:00 AM"));
         },
         {info("Unreadable Start Date",
               "The start date and time \"2/30/2027 10:00 AM\" cannot be read as a date and time. "
               "Pick the start date again.")},
         false},
        {"an end date that holds a time already",
         [](Save &s) {
             s.enter(QStringLiteral("Gym"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"),
                     daily());
             // The end field already holds a time, so joining the end time onto it gives text that
             // cannot be read as one date and time.
             s.enterEnd(QStringLiteral("3/3/2027 10:59:00 AM"), QStringLiteral("08:00 PM"));
         },
         {info("Unreadable End Date", "The end date and time \"3/3/2027 10:59:00 AM 08:00 PM\" "
                                      "cannot be read as a date and time. Pick the end date "
                                      "again.")},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Save s;
        s.openNew();
        c.arrange(s);
        // Declared before the save, so the fake boxes can answer each question with its given
        // answer.
        expectBoxes(s.store.boxes, c.boxes, c.answers);
        const qsizetype before = s.rowCount();
        EXPECT_EQ(s.save(), c.stored);
        EXPECT_EQ(shown(s.store.boxes), c.boxes);
        EXPECT_EQ(s.rowCount(), before + (c.stored ? 1 : 0));
        // The calendar moves once for a stored alert and not at all on refusal.
        EXPECT_EQ(s.shownMonths.size(), c.stored ? 1 : 0);
    }
}

TEST(AlertSave, TheEndOfARecurringAlertByItsRunMode)
{
    struct Case {
        const char *name;
        EditorChoices choices;
        const char *start;
        const char *time;
        const char *m11; // the question's text, when the unit is minutes
        QDate endDate;
        const char *endTime;
        int interval;
        int frequency;
        const char *endLabel;                 // lblEndDate afterwards
        const char *untilDate = "12/31/2027"; // with the end time 05:00 PM, for Run Until
    };
    // forUnit 0 leaves the for count in the frequency's own unit, as the Daily and Hourly Run For
    // cases show.
    const auto choose = [](int frequency, RunMode mode, int forCount = 1, int forUnit = 0,
                           int runs = 1, int every = 1, int unit = 1) {
        EditorChoices c;
        c.frequencyCode = frequency;
        c.runMode = mode;
        c.forCount = forCount;
        c.forUnit = forUnit;
        c.runTimes = runs;
        c.everyCount = every;
        c.everyUnit = unit;
        return c;
    };
    // Run For in the repeat unit ends at the last run: five days ends four days after the start,
    // three hours from 09:00 PM ends at 11:00 PM. Run For in a coarser unit ends a whole span
    // later: Hourly for two days ends two days after the start. A month end past a short month's
    // last day falls back to that day: Monthly twice from the 31st ends on the 28th; Yearly from
    // 29 February ends on 28 February.
    const Case cases[] = {
        {"Daily, Run For 05 Days", choose(3, RunMode::For, 5), "3/3/2027", "09:00 AM", nullptr,
         QDate(2027, 3, 7), "09:00:00 AM", 3, 1, "03/07/2027"},
        {"Hourly, Run For 02 Days", choose(2, RunMode::For, 2, 3), "3/3/2027", "09:00 AM", nullptr,
         QDate(2027, 3, 5), "09:00:00 AM", 2, 1, "03/05/2027"},
        {"Hourly, Run For 03 Hours", choose(2, RunMode::For, 3), "3/3/2027", "09:00 PM", nullptr,
         QDate(2027, 3, 3), "11:00:00 PM", 2, 1, "03/03/2027"},
        {"Weekly, Run 03 Times", choose(4, RunMode::Times, 1, 0, 3), "1/31/2027", "09:00 AM",
         nullptr, QDate(2027, 2, 14), "09:00 AM", 4, 1, "2/14/2027 9:00:00 AM"},
        {"Monthly, Run 02 Times, short month", choose(5, RunMode::Times, 1, 0, 2), "1/31/2027",
         "09:00 AM", nullptr, QDate(2027, 2, 28), "09:00 AM", 5, 1, "2/28/2027 9:00:00 AM"},
        {"Yearly, Run For 02 Years from 29 February", choose(6, RunMode::For, 2), "2/29/2028",
         "09:00 AM", nullptr, QDate(2029, 2, 28), "09:00:00 AM", 6, 1, "02/28/2029"},
        {"Monthly, Run Until", choose(5, RunMode::Until), "3/3/2027", "09:00 AM", nullptr,
         QDate(2027, 12, 31), "05:00 PM", 5, 1, "12/31/2027"},
        {"Hourly, Run Until the same afternoon", choose(2, RunMode::Until), "3/3/2027", "09:00 AM",
         nullptr, QDate(2027, 3, 3), "05:00 PM", 2, 1, "3/3/2027", "3/3/2027"},
        {"Every 15 Minutes, Run 04 Times", choose(7, RunMode::Times, 1, 0, 4, 15), "3/3/2027",
         "10:00 AM", "Set an Alert Every 15 Minutes Until 3/3/2027 10:59 AM for Alert Titled: Gym?",
         QDate(2027, 3, 3), "10:59 AM", 1, 15, "3/3/2027 10:59:00 AM"},
        {"Every 01 Minute, Run For 02 Hours", choose(7, RunMode::For, 2, 2), "3/3/2027", "10:00 AM",
         "Set an Alert Every Minute Until 3/3/2027 12:00 PM for Alert Titled: Gym?",
         QDate(2027, 3, 3), "12:00 PM", 1, 1, "3/3/2027 12:00:00 PM"},
        {"Every 02 Weeks, Run For 03 Months", choose(7, RunMode::For, 3, 5, 1, 2, 4), "1/31/2027",
         "09:00 AM", nullptr, QDate(2027, 4, 30), "09:00 AM", 4, 2, "4/30/2027 9:00:00 AM"},
        {"Every 02 Years, Run For 02 Years", choose(7, RunMode::For, 2, 6, 1, 2, 6), "3/3/2027",
         "09:00 AM", nullptr, QDate(2028, 3, 3), "09:00 AM", 6, 2, "3/3/2028 9:00:00 AM"},
        {"Every 02 Days, Run 03 Times, ending at midnight",
         choose(7, RunMode::Times, 1, 0, 3, 2, 3), "3/3/2027", "12:00 AM", nullptr,
         QDate(2027, 3, 8), "12:00 AM", 3, 2, "3/8/2027"},
        {"Every 03 Hours, Run Until", choose(7, RunMode::Until, 1, 0, 1, 3, 2), "3/3/2027",
         "09:00 AM", nullptr, QDate(2027, 12, 31), "05:00 PM", 2, 3, "12/31/2027"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Save s;
        s.openNew();
        s.enter(QStringLiteral("Gym"), QString::fromLatin1(c.start), QString::fromLatin1(c.time),
                c.choices);
        // Entered for every case, but only Run Until uses it; the other modes compute their own
        // end and the save writes it over the label.
        s.enterEnd(QString::fromLatin1(c.untilDate), QStringLiteral("05:00 PM"));
        QStringList expected;
        if (c.m11)
            expected << question(areYouSure, QString::fromLatin1(c.m11));
        expected << saved;
        // Only a minute unit asks M11, and it is answered Yes so the store goes ahead.
        expectBoxes(s.store.boxes, expected, c.m11 ? QList{Answer::Yes} : QList<Answer>{});
        ASSERT_TRUE(s.save());
        EXPECT_EQ(shown(s.store.boxes), expected);
        // The save rewrites the end date label with the computed end; its form differs by path, as
        // each endLabel spells out.
        EXPECT_EQ(s.editor.endDate(), QLatin1String(c.endLabel));

        const auto rows = s.store.db->allRecurringAlerts();
        ASSERT_EQ(rows.size(), 1);
        const RecurringAlertRow &row = rows.first();
        // readDate parses the month/day/year start text; the row's start must be that day.
        const QDate start = *DateText::readDate(QString::fromLatin1(c.start));
        EXPECT_EQ(row.AlertDate, start);
        EXPECT_EQ(row.AlertTime, QLatin1String(c.time));
        EXPECT_EQ(row.AlertEndDate, c.endDate);
        EXPECT_EQ(row.AlertEndTime, QLatin1String(c.endTime));
        // AlertInterval stores the unit code and AlertFrequency the count: Daily is unit 3 with
        // count 1, and Every 15 Minutes is unit 1 with count 15.
        EXPECT_EQ(row.AlertInterval, c.interval);
        EXPECT_EQ(row.AlertFrequency, c.frequency);
        EXPECT_EQ(row.AlertTitle, QLatin1String("Gym"));
        EXPECT_FALSE(row.Ignore);
        EXPECT_TRUE(s.store.db->allOneTimeAlerts().isEmpty());
        // The calendar moves to the start day, not to the end.
        EXPECT_EQ(s.shownMonths, QList<QDate>{start});
    }
}

TEST(AlertSave, DuplicateTitlesForNewAndChangedAlertsOfBothKinds)
{
    // M2: the same title, day and time as a one-time alert.
    const QString m2 = info("Duplicate Alert", "You already have an alert titled: Gym that is "
                                               "set for 10:00 AM");
    // M3: a new or changed one-time alert takes the title of a recurring one.
    const QString m3 = info(duplicateTitle, "A Multiple Alert titled: Gym already exists in the "
                                            "system. To avoid possible conflict, Multiple Alerts "
                                            "require unique titles.");
    // M5: a recurring alert's title matches another recurring alert, or a one-time alert at the
    // same time of day on any day.
    const QString m5 = info(duplicateTitle, "An alert titled: Gym already exists in the system. "
                                            "To avoid possible conflict, Multiple Alerts require "
                                            "unique titles.");
    const auto oneTime = [](Save &s, const char *date, const char *time) {
        s.enter(QStringLiteral("Gym"), QString::fromLatin1(date), QString::fromLatin1(time));
    };
    const auto recurring = [](Save &s) {
        s.enter(QStringLiteral("Gym"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"),
                daily(RunMode::For, 2));
    };
    // Opens a stored row as the manager would, with ModifyMode 1, so the save treats it as a
    // change of that row.
    const auto firstOneTime = [](Save &s) { s.open(s.store.db->allOneTimeAlerts().first()); };
    const auto firstRecurring = [](Save &s) { s.open(s.store.db->allRecurringAlerts().first()); };
    const auto addGym = [](Save &s, const char *date, const char *time) {
        s.store.addOneTime(QString::fromLatin1(date), QString::fromLatin1(time), "Gym");
    };
    const auto addGymSeries = [](Save &s) {
        s.store.addRecurring({.date = "2027-01-01",
                              .time = "07:00 AM",
                              .endDate = "2027-12-31",
                              .endTime = "07:00 AM",
                              .frequency = 1,
                              .interval = 3,
                              .title = "Gym"});
    };
    struct Case {
        const char *name;
        std::function<void(Save &)> arrange;
        QString firstBox;
    };
    const Case cases[] = {
        {"new one-time, same day and time",
         [&](Save &s) {
             addGym(s, "2027-03-03", "10:00 AM");
             s.openNew();
             oneTime(s, "3/3/2027", "10:00 AM");
         },
         m2},
        {"new one-time, another day",
         [&](Save &s) {
             addGym(s, "2027-03-03", "10:00 AM");
             s.openNew();
             oneTime(s, "3/4/2027", "10:00 AM");
         },
         saved},
        {"new one-time, another time",
         [&](Save &s) {
             addGym(s, "2027-03-03", "10:00 AM");
             s.openNew();
             oneTime(s, "3/3/2027", "10:01 AM");
         },
         saved},
        {"changed one-time onto another's day, time and title",
         [&](Save &s) {
             s.store.addOneTime("2027-05-05", "08:00 AM", "Walk");
             addGym(s, "2027-03-03", "10:00 AM");
             // The changed alert is Walk, added first, moved onto Gym's day, time and title, so it
             // collides with Gym.
             firstOneTime(s);
             oneTime(s, "3/3/2027", "10:00 AM");
         },
         m2},
        {"changed one-time onto its own day, time and title",
         [&](Save &s) {
             addGym(s, "2027-03-03", "10:00 AM");
             // An alert that matches only itself is not a duplicate: its own row is left out of
             // the search.
             firstOneTime(s);
             oneTime(s, "3/3/2027", "10:00 AM");
         },
         saved},
        {"new one-time, title of a recurring alert",
         [&](Save &s) {
             addGymSeries(s);
             s.openNew();
             oneTime(s, "3/3/2027", "10:00 AM");
         },
         m3},
        {"changed one-time takes the title of a recurring alert with its RecNo",
         [&](Save &s) {
             // The one-time Gym and the recurring Gym are each the first row of their table and so
             // share a RecNo; leaving out the alert's own row must also weigh its kind, or the
             // recurring title would be missed.
             s.store.addOneTime("2027-05-05", "08:00 AM", "Gym");
             addGymSeries(s);
             firstOneTime(s);
             oneTime(s, "3/3/2027", "10:00 AM");
         },
         m3},
        {"changed recurring becomes one-time under its own title",
         [&](Save &s) {
             addGymSeries(s);
             firstRecurring(s);
             // Empty choices go back to Once, which turns the recurring alert into a one-time one.
             ASSERT_TRUE(chooseOnEditor(s.editor, {}));
         },
         saved},
        {"new recurring, title of a one-time alert at its time on another day",
         [&](Save &s) {
             addGym(s, "2026-01-01", "10:00 AM");
             s.openNew();
             recurring(s);
         },
         m5},
        {"new recurring, title of a one-time alert at another time",
         [&](Save &s) {
             // A one-time alert of the same title at another time of day does not block a
             // recurring one.
             addGym(s, "2027-03-03", "11:00 AM");
             s.openNew();
             recurring(s);
         },
         saved},
        {"new recurring, title of a recurring alert",
         [&](Save &s) {
             addGymSeries(s);
             s.openNew();
             recurring(s);
         },
         m5},
        {"changed recurring keeps its title",
         [&](Save &s) {
             addGymSeries(s);
             firstRecurring(s);
             recurring(s);
         },
         saved},
        {"changed recurring takes the title of another",
         [&](Save &s) {
             s.store.addRecurring({.date = "2027-01-01",
                                   .time = "07:00 AM",
                                   .endDate = "2027-12-31",
                                   .endTime = "07:00 AM",
                                   .frequency = 1,
                                   .interval = 3,
                                   .title = "Run"});
             addGymSeries(s);
             firstRecurring(s);
             recurring(s);
         },
         m5},
        {"changed recurring, the first of two sharing its title",
         [&](Save &s) {
             addGymSeries(s);
             // Two rows share the title; leaving out the opened one still finds the other,
             // whichever of the two is opened.
             addGymSeries(s);
             firstRecurring(s);
             recurring(s);
         },
         m5},
        {"changed recurring, the second of two sharing its title",
         [&](Save &s) {
             addGymSeries(s);
             addGymSeries(s);
             s.open(s.store.db->allRecurringAlerts().last());
             recurring(s);
         },
         m5},
        {"changed one-time becomes recurring at its own time",
         [&](Save &s) {
             addGym(s, "2027-03-03", "10:00 AM");
             firstOneTime(s);
             recurring(s);
         },
         saved},
        {"changed one-time becomes recurring at another one-time alert's title and time",
         [&](Save &s) {
             addGym(s, "2027-03-03", "10:00 AM");
             // Turning the first into a recurring alert collides with the second one-time Gym at
             // the same time of day.
             addGym(s, "2027-06-06", "10:00 AM");
             firstOneTime(s);
             recurring(s);
         },
         m5},
        {"changed one-time becomes recurring under a recurring alert's title",
         [&](Save &s) {
             addGym(s, "2027-03-03", "10:00 AM");
             addGymSeries(s);
             firstOneTime(s);
             recurring(s);
         },
         m5},
        {"changed recurring becomes one-time onto a one-time alert's day, time and title",
         [&](Save &s) {
             addGymSeries(s);
             // This one-time Gym has the recurring Gym's start day and time, so turning the
             // recurring alert one-time lands on it.
             addGym(s, "2027-01-01", "07:00 AM");
             firstRecurring(s);
             ASSERT_TRUE(chooseOnEditor(s.editor, {}));
         },
         info("Duplicate Alert", "You already have an alert titled: Gym that is set for "
                                 "07:00 AM")},
        {"changed recurring becomes one-time under another recurring alert's title",
         [&](Save &s) {
             addGymSeries(s);
             // The other recurring Gym blocks the change with M3, as it would a new one-time
             // alert.
             addGymSeries(s);
             firstRecurring(s);
             ASSERT_TRUE(chooseOnEditor(s.editor, {}));
         },
         m3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Save s;
        c.arrange(s);
        // Only the first box is declared and compared; on a refusal it is the only one.
        expectBoxes(s.store.boxes, {c.firstBox});
        const qsizetype before = s.rowCount();
        const bool stored = s.save();
        const QStringList boxes = shown(s.store.boxes);
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.first(), c.firstBox);
        EXPECT_EQ(stored, c.firstBox == saved);
        // A change keeps the count of alerts, also when it changes the kind.
        const bool added = stored && s.editor.opened().ModifyMode == 0;
        EXPECT_EQ(s.rowCount(), before + (added ? 1 : 0));
    }
}

// A title is trimmed of its blanks once, before every test: it is stored, compared and
// told as the calendar shows it.
TEST(AlertSave, TitlesAreTrimmedBeforeEveryTest)
{
    const QString noTitle = info("No Title Specified", "Please Enter an Alert Title");
    const struct {
        const char *typed;
        bool recurring;
        const char *stored; // nullptr: refused with M1
    } cases[] = {
        {" Dentist", false, "Dentist"},  {"Dentist ", false, "Dentist"},
        {" Dentist ", false, "Dentist"}, {"\tDentist\n", false, "Dentist"},
        {"Run ", true, "Run"},           {"   ", false, nullptr},
        {" \t ", true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString typed = QString::fromUtf8(c.typed);
        Save s;
        // Reopens the editor each time, so the second entry is a new alert with the same typed
        // title, not a change of the first.
        const auto enter = [&] {
            // Daily, Run 03 Times qualifies as multiple, so only the title decides the outcome.
            EditorChoices threeDays = daily(RunMode::Times);
            threeDays.runTimes = 3;
            s.openNew();
            s.enter(typed, QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"),
                    c.recurring ? threeDays : EditorChoices{});
        };
        enter();
        if (!c.stored) {
            // A title of blanks alone trims to empty and is refused with M1.
            s.store.boxes.expect(QStringLiteral("No Title Specified"));
            EXPECT_FALSE(s.save());
            EXPECT_EQ(shown(s.store.boxes), QStringList{noTitle});
            EXPECT_EQ(s.rowCount(), 0);
            continue;
        }
        const QString stored = QString::fromLatin1(c.stored);
        s.store.boxes.expect(savedTitle);
        ASSERT_TRUE(s.save());
        // stored() is the record the save wrote, carrying the trimmed title.
        EXPECT_EQ(s.saver.stored().AlertTitle, stored);
        const QString title = c.recurring ? s.store.db->allRecurringAlerts().first().AlertTitle
                                          : s.store.db->allOneTimeAlerts().first().AlertTitle;
        EXPECT_EQ(title, stored);

        // The same title typed again, blanks and all, is the same alert's.
        enter();
        // The untrimmed title collides with the trimmed row: M2 for a one-time alert, M5 with its
        // duplicate title for a recurring one.
        s.store.boxes.expect(c.recurring ? duplicateTitle : QStringLiteral("Duplicate Alert"));
        EXPECT_FALSE(s.save());
        EXPECT_EQ(s.rowCount(), 1);
        // The message names the stored title followed by a blank, so leftover blanks around the
        // title would not match.
        EXPECT_TRUE(shown(s.store.boxes)
                        .last()
                        .contains(QLatin1String("titled: ") + stored + QLatin1Char(' ')));
    }
}

// Every refusal comes before the first question: no answer is asked for an alert that is
// then refused all the same.
TEST(AlertSave, RefusesBeforeItAsks)
{
    // An Every choice with the given count, unit code, run mode and number of runs.
    const auto every = [](int count, int unit, RunMode mode, int runs = 1) {
        EditorChoices c;
        c.frequencyCode = 7;
        c.everyCount = count;
        c.everyUnit = unit;
        c.runMode = mode;
        c.runTimes = runs;
        return c;
    };
    // An end computed past the last minute the store holds is refused.
    const QString endTooLate = info("Invalid End Date", "Alert End Date Must Be No Later Than "
                                                        "12/31/9999 11:59 PM");
    // A single run is refused as not being a Multiple Alert.
    const QString runsOnce = info(runMoreThanOnce, "This alert does not qualify as a Multiple "
                                                   "Alert, use a frequency of ONCE instead to "
                                                   "create a One Time Alert");
    const QString endBeforeStart =
        info(runMoreThanOnce, "Alert End Date Must Be After Alert Beginning Date");
    const struct {
        const char *name;
        const char *start, *time;
        EditorChoices choices;
        const char *untilDate, *untilTime; // for Run Until
        QString box;
    } cases[] = {
        {"an end before a start in the past", "12/1/2026", "10:00 AM", daily(), "11/30/2026",
         "10:00 AM", endBeforeStart},
        {"Daily, Run 01 Times", "12/1/2026", "10:00 AM", daily(RunMode::Times), nullptr, nullptr,
         runsOnce},
        {"Every 15 Minutes, Run 01 Times", "3/3/2027", "10:00 AM", every(15, 1, RunMode::Times),
         nullptr, nullptr, runsOnce},
        {"Every 02 Days, Run 01 Times, in the past", "12/1/2026", "10:00 AM",
         every(2, 3, RunMode::Times), nullptr, nullptr, runsOnce},
        {"an end one minute past 12/31/9999 11:59 PM", "12/31/9999", "11:01 PM",
         every(30, 1, RunMode::Times, 2), nullptr, nullptr, endTooLate},
        {"an end in year 10000 after a start in the past", "12/31/2026", "11:00 PM",
         every(99, 6, RunMode::Times, 99), nullptr, nullptr, endTooLate},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Save s;
        s.openNew();
        s.enter(QStringLiteral("Gym"), QString::fromLatin1(c.start), QString::fromLatin1(c.time),
                c.choices);
        if (c.untilDate)
            s.enterEnd(QString::fromLatin1(c.untilDate), QString::fromLatin1(c.untilTime));
        expectBoxes(s.store.boxes, {c.box});
        // Each case would also reach a question, a start in the past or an every-minute unit for
        // M11, if it were not refused first; the refusal is the only box shown.
        EXPECT_FALSE(s.save());
        EXPECT_EQ(shown(s.store.boxes), QStringList{c.box});
        EXPECT_EQ(s.rowCount(), 0);
    }
}

// The last minute the store holds is 12/31/9999 11:59 PM: an alert may end in it.
TEST(AlertSave, AnAlertMayEndInTheLastMinuteOfYear9999)
{
    const struct {
        EditorChoices choices;
        const char *until;
    } cases[] = {
        {[] {
             // Every 30 minutes run twice from 11:00 PM on the last day ends at 11:59 PM, the last
             // minute; a minute unit asks M11.
             EditorChoices c;
             c.frequencyCode = 7;
             c.everyCount = 30;
             c.runMode = RunMode::Times;
             c.runTimes = 2;
             return c;
         }(),
         nullptr},
        {daily(), "12/31/9999"},
    };
    for (const auto &c : cases) {
        Save s;
        s.openNew();
        s.enter(QStringLiteral("Gym"),
                c.until ? QStringLiteral("12/30/9999") : QStringLiteral("12/31/9999"),
                QStringLiteral("11:00 PM"), c.choices);
        // Daily Run Until gets its end typed; the Every case computes its end and must answer M11
        // Yes.
        if (c.until)
            s.enterEnd(QString::fromLatin1(c.until), QStringLiteral("11:59 PM"));
        else
            s.store.boxes.expect(areYouSure, Answer::Yes);
        s.store.boxes.expect(savedTitle);
        ASSERT_TRUE(s.save());
        const auto rows = s.store.db->allRecurringAlerts();
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].AlertEndDate, QDate(9999, 12, 31));
        EXPECT_EQ(rows[0].AlertEndTime, QLatin1String("11:59 PM"));
    }
}

// A program that saves alerts: its own connection to the store, its editor and its save.
struct Writer {
    // db, boxes and state are declared in that order, so boxes exists before state is built with
    // it, and editor and save are built after state.
    Writer(const QString &path, const Clock &clock) : db(path), state(db, clock, boxes) {}

    // Sets a new alert titled Gym on 3/3/2027 at 10:00 AM: one-time in the past, or
    // recurring every minute (each asks a question).
    void enter(bool recurring)
    {
        CurrentAlertValues v;
        v.ModifyMode = qint64(0);
        v.AlertDate = QDate(2027, 3, 3);
        SetCurrentAlert(state.CurrentAlert, true, v);
        editor.fill(state.CurrentAlert);
        editor.setTitle(QStringLiteral("Gym"));
        // A one-time alert in the past asks M4; the recurring one runs every minute five times and
        // asks M11, so either way save stops at a question.
        editor.setStartDate(recurring ? QStringLiteral("3/3/2027") : QStringLiteral("12/1/2026"));
        editor.setStartTime(QStringLiteral("10:00"));
        EditorChoices c;
        if (recurring) {
            c.frequencyCode = 7;
            c.runMode = RunMode::Times;
            c.runTimes = 5;
        }
        ASSERT_TRUE(chooseOnEditor(editor, c));
    }

    // Each Writer opens its own connection to the store file.
    AlertDb db;
    // Lets a test run whileAsking while a question waits; its fake member holds the declared boxes
    // and answers.
    AskingMessageBoxes boxes;
    SharedState state;
    AlertEditorModel editor{boxes};
    // The calendar callback does nothing here.
    AlertSave save{state, [](QDate) {}};
};

// Two programs saving the same alert at once, through two connections: the rules are
// checked again inside the write's transaction, so the one that writes second is refused
// instead of storing the alert twice.
TEST(AlertSave, TheSecondOfTwoRacingWritersIsRefused)
{
    for (const bool recurring : {false, true}) {
        SCOPED_TRACE(recurring ? "recurring" : "one-time");
        TestStore store;
        Writer first(store.path, store.clock);
        Writer second(store.path, store.clock);
        const QString question =
            recurring ? areYouSure : QStringLiteral("This Alert Will Not Trigger");
        first.enter(recurring);
        second.enter(recurring);
        // While the first one waits for its answer, the second one saves the same alert.
        first.boxes.whileAsking = [&] {
            second.boxes.fake.expect(question, Answer::Yes);
            second.boxes.fake.expect(savedTitle);
            EXPECT_TRUE(second.save.save(second.editor));
        };
        first.boxes.fake.expect(question, Answer::Yes);
        // After its Yes the first writer checks again and is refused with the duplicate box for
        // its kind.
        first.boxes.fake.expect(recurring ? duplicateTitle : QStringLiteral("Duplicate Alert"));
        EXPECT_FALSE(first.save.save(first.editor));
        // Exactly one row across both tables.
        EXPECT_EQ(store.db->allOneTimeAlerts().size() + store.db->allRecurringAlerts().size(), 1);
    }
}

// Four programs adding the same titles at once leave each title once.
TEST(AlertSave, WritersAtOnceStoreEachAlertOnce)
{
    TestStore store;
    constexpr int titles = 25;
    // Answers every box: each save is stored or refused as a duplicate, nothing else.
    struct Tally final : MessageBoxes {
        // Yes to every question and Ok to anything else; any title other than the saved box or a
        // duplicate box is kept for the test to report.
        Answer show(const QString &, const QString &title, Icon, Buttons buttons) override
        {
            if (title != savedTitle && !title.startsWith(QLatin1String("Duplicate Alert")))
                others.append(title);
            return buttons == Buttons::YesNo ? Answer::Yes : Answer::Ok;
        }
        QStringList others;
    };
    // One writer with its own connection, boxes and shared state, and a fresh editor per alert
    // because an editor fills only once.
    const auto addAll = [&](bool recurring, QStringList *unexpected) {
        AlertDb db(store.path);
        Tally boxes;
        SharedState state(db, store.clock, boxes);
        AlertSave save(state, [](QDate) {});
        for (int i = 0; i < titles; ++i) {
            CurrentAlertValues v;
            v.ModifyMode = qint64(0);
            v.AlertDate = QDate(2027, 3, 3);
            SetCurrentAlert(state.CurrentAlert, true, v);
            AlertEditorModel editor(boxes);
            editor.fill(state.CurrentAlert);
            // All writers use the same titles, so for each title one writer must store it and the
            // rest be refused as duplicates.
            editor.setTitle(
                (recurring ? QStringLiteral("Series %1") : QStringLiteral("Alert %1")).arg(i));
            editor.setStartTime(QStringLiteral("10:00"));
            EditorChoices c;
            if (recurring) {
                c = daily(RunMode::Times);
                c.runTimes = 3;
            }
            // Results are not checked per call; the row counts and the unexpected boxes decide the
            // test.
            chooseOnEditor(editor, c);
            save.save(editor);
        }
        *unexpected = boxes.others;
    };
    for (const bool recurring : {false, true}) {
        SCOPED_TRACE(recurring ? "recurring" : "one-time");
        // Sized to four before any thread starts, so the pointers handed to the threads stay
        // valid; each writer writes only its own slot.
        QList<QStringList> unexpected(4);
        std::vector<std::thread> writers;
        for (qsizetype w = 0; w < unexpected.size(); ++w)
            writers.emplace_back(addAll, recurring, &unexpected[w]);
        for (std::thread &writer : writers)
            writer.join();
        for (const QStringList &boxes : unexpected)
            EXPECT_EQ(boxes, QStringList());
        // Each title stored exactly once. The passes use different titles, so the one-time rows of
        // the first pass do not block the recurring second pass.
        EXPECT_EQ(recurring ? store.db->allRecurringAlerts().size()
                            : store.db->allOneTimeAlerts().size(),
                  titles);
    }
}

TEST(AlertSave, AnApostropheIsStoredAndComparedAsTyped)
{
    Save s;
    s.openNew();
    // The quote is stored as typed.
    s.enter(QStringLiteral("O'Neil's"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"));
    s.store.boxes.expect(savedTitle);
    ASSERT_TRUE(s.save());
    Save again;
    // A separate store that already holds the quoted title; the quote must match in the duplicate
    // search, not break it.
    again.store.addOneTime("2027-03-03", "10:00 AM", "O'Neil's");
    again.openNew();
    again.enter(QStringLiteral("O'Neil's"), QStringLiteral("3/3/2027"), QStringLiteral("10:00 AM"));
    again.store.boxes.expect(QStringLiteral("Duplicate Alert"));
    EXPECT_FALSE(again.save());
    EXPECT_EQ(shown(again.store.boxes),
              QStringList{info("Duplicate Alert", "You already have an alert titled: O'Neil's that "
                                                  "is set for 10:00 AM")});
    EXPECT_EQ(s.store.db->allOneTimeAlerts().first().AlertTitle, QLatin1String("O'Neil's"));
}

TEST(AlertSave, StoresEveryColumnOnEachPath)
{
    Save s;
    s.openNew(QDate(2027, 3, 3));
    s.enter(QStringLiteral("Dentist"), QStringLiteral("3/3/2027"), QStringLiteral("08:05 PM"));
    // Doubled quotes are kept as typed, not collapsed.
    s.editor.setDetail(QStringLiteral("it's ''two''"));
    s.store.boxes.expect(savedTitle);
    ASSERT_TRUE(s.save());
    auto once = s.store.db->allOneTimeAlerts();
    ASSERT_EQ(once.size(), 1);
    EXPECT_EQ(once[0].AlertDate, QDate(2027, 3, 3));
    EXPECT_EQ(once[0].AlertTime, QLatin1String("08:05 PM"));
    EXPECT_EQ(once[0].AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(once[0].AlertContent, QLatin1String("it's ''two''"));
    EXPECT_FALSE(once[0].Ignore);
    const AlertRecord &current = s.saver.stored();
    EXPECT_EQ(current.ModifyMode, 0);
    EXPECT_EQ(current.RecNo, 0);
    EXPECT_FALSE(current.MultiAlert);
    // Month and year are taken from the alert date.
    EXPECT_EQ(current.AlertMonth, 3);
    EXPECT_EQ(current.AlertYear, 2027);
    // Key joins the start date, start time and title with single blanks.
    EXPECT_EQ(current.Key, QLatin1String("3/3/2027 08:05 PM Dentist"));

    // The same alert changed: its row is updated in place.
    Save change;
    // The fourth argument is the detail, here replaced by the change.
    change.store.addOneTime("2027-03-03", "08:05 PM", "Dentist", "x");
    change.open(change.store.db->allOneTimeAlerts().first());
    change.enter(QStringLiteral("Dentist, later"), QStringLiteral("4/14/2027"),
                 QStringLiteral("09:10 AM"));
    change.editor.setDetail(QStringLiteral("y"));
    change.store.boxes.expect(savedTitle);
    ASSERT_TRUE(change.save());
    once = change.store.db->allOneTimeAlerts();
    ASSERT_EQ(once.size(), 1);
    // The update keeps the RecNo the editor was opened with.
    EXPECT_EQ(once[0].RecNo, change.editor.opened().RecNo);
    EXPECT_EQ(once[0].AlertDate, QDate(2027, 4, 14));
    EXPECT_EQ(once[0].AlertTime, QLatin1String("09:10 AM"));
    EXPECT_EQ(once[0].AlertTitle, QLatin1String("Dentist, later"));
    EXPECT_EQ(once[0].AlertContent, QLatin1String("y"));
    // The calendar moves to the new start day.
    EXPECT_EQ(change.shownMonths, QList<QDate>{QDate(2027, 4, 14)});

    // A recurring alert changed: every column of its row, RecNo kept.
    Save series;
    series.store.addRecurring({.date = "2027-01-01",
                               .time = "07:00 AM",
                               .endDate = "2027-12-31",
                               .endTime = "07:00 AM",
                               .frequency = 15,
                               .interval = 1,
                               .title = "Pills"});
    const RecurringAlertRow before = series.store.db->allRecurringAlerts().first();
    series.open(before);
    EditorChoices weekly;
    weekly.frequencyCode = 4;
    // Weekly with default counts replaces the every-15-minutes values: it is stored as unit 4 with
    // count 1.
    series.enter(QStringLiteral("Pills!"), QStringLiteral("2/1/2027"), QStringLiteral("06:30 PM"),
                 weekly);
    series.enterEnd(QStringLiteral("6/30/2027"), QStringLiteral("06:30 PM"));
    series.editor.setDetail(QStringLiteral("with water"));
    series.store.boxes.expect(savedTitle);
    ASSERT_TRUE(series.save());
    const auto rows = series.store.db->allRecurringAlerts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].RecNo, before.RecNo);
    EXPECT_EQ(rows[0].AlertDate, QDate(2027, 2, 1));
    EXPECT_EQ(rows[0].AlertTime, QLatin1String("06:30 PM"));
    EXPECT_EQ(rows[0].AlertEndDate, QDate(2027, 6, 30));
    EXPECT_EQ(rows[0].AlertEndTime, QLatin1String("06:30 PM"));
    EXPECT_EQ(rows[0].AlertFrequency, 1);
    EXPECT_EQ(rows[0].AlertInterval, 4);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("Pills!"));
    EXPECT_EQ(rows[0].AlertContent, QLatin1String("with water"));
    EXPECT_EQ(series.saver.stored().RecNo, before.RecNo);
    // ModifyMode stays 1 for a change that keeps the kind.
    EXPECT_EQ(series.saver.stored().ModifyMode, 1);
    EXPECT_EQ(shown(series.store.boxes),
              QStringList{info("Alert Saved", "Alert Pills! has been set")});
}

TEST(AlertSave, AOneTimeAlertBecomesRecurringOnlyAfterTheLastYes)
{
    Save s;
    s.store.addOneTime("2027-03-03", "10:00 AM", "Gym", "bag");
    const OneTimeAlertRow old = s.store.db->allOneTimeAlerts().first();
    s.open(old);
    EditorChoices quarterHours;
    quarterHours.frequencyCode = 7;
    quarterHours.everyCount = 15;
    quarterHours.runMode = RunMode::Times;
    quarterHours.runTimes = 4;
    ASSERT_TRUE(chooseOnEditor(s.editor, quarterHours));

    // No to M11 stops the save: the one-time row is untouched and no recurring row exists.
    s.store.boxes.expect(areYouSure, Answer::No);
    EXPECT_FALSE(s.save());
    ASSERT_EQ(s.store.db->allOneTimeAlerts().size(), 1);
    EXPECT_EQ(s.store.db->allOneTimeAlerts().first().RecNo, old.RecNo);
    EXPECT_EQ(s.store.db->allOneTimeAlerts().first().AlertContent, QLatin1String("bag"));
    EXPECT_TRUE(s.store.db->allRecurringAlerts().isEmpty());
    // The end label is already rewritten with the computed end, though nothing was stored.
    EXPECT_EQ(s.editor.endDate(), QLatin1String("3/3/2027 10:59:00 AM"));

    s.store.boxes.expect(areYouSure, Answer::Yes);
    s.store.boxes.expect(savedTitle);
    EXPECT_TRUE(s.save());
    // Yes converts the alert: the one-time row is gone and a recurring row with its title and
    // detail takes its place.
    EXPECT_TRUE(s.store.db->allOneTimeAlerts().isEmpty());
    const auto rows = s.store.db->allRecurringAlerts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("Gym"));
    EXPECT_EQ(rows[0].AlertContent, QLatin1String("bag"));
    EXPECT_EQ(rows[0].AlertEndTime, QLatin1String("10:59 AM"));
    EXPECT_EQ(rows[0].AlertFrequency, 15);
    EXPECT_EQ(rows[0].AlertInterval, 1);
    const QString m11 =
        question(areYouSure, QStringLiteral("Set an Alert Every 15 Minutes Until 3/3/2027 "
                                            "10:59 AM for Alert Titled: Gym?"));
    // M11 was asked once for each save, then came the saved box.
    EXPECT_EQ(shown(s.store.boxes), (QStringList{m11, m11, saved}));
}

TEST(AlertSave, ARecurringAlertBecomesOneTimeInOneStep)
{
    Save s;
    s.store.addRecurring({.date = "2027-01-01",
                          .time = "07:00 AM",
                          .endDate = "2027-12-31",
                          .endTime = "07:00 AM",
                          .frequency = 1,
                          .interval = 3,
                          .title = "Gym"});
    const RecurringAlertRow old = s.store.db->allRecurringAlerts().first();
    s.open(old);
    // The calendar lists it today and in its month.
    const QString key = s.store.state.CurrentAlert.Key;
    // Entries under that key in today's list and the month's list must be dropped once the alert
    // changes kind.
    s.store.state.TodaysAlerts.add(key, std::make_shared<clsAlert>());
    s.store.state.MonthAlerts.add(key, std::make_shared<clsAlert>());
    ASSERT_TRUE(chooseOnEditor(s.editor, {}));

    s.store.boxes.expect(savedTitle);
    ASSERT_TRUE(s.save());
    EXPECT_TRUE(s.store.db->allRecurringAlerts().isEmpty());
    const auto once = s.store.db->allOneTimeAlerts();
    ASSERT_EQ(once.size(), 1);
    EXPECT_EQ(once[0].AlertTitle, QLatin1String("Gym"));
    EXPECT_EQ(once[0].AlertDate, QDate(2027, 1, 1));
    EXPECT_EQ(once[0].AlertTime, QLatin1String("07:00 AM"));
    EXPECT_FALSE(s.store.state.TodaysAlerts.contains(key));
    EXPECT_FALSE(s.store.state.MonthAlerts.contains(key));
    EXPECT_FALSE(s.saver.stored().MultiAlert);
    // The stored record is the new one-time alert: not multiple, and ModifyMode 0.
    EXPECT_EQ(s.saver.stored().ModifyMode, 0);
}

TEST(AlertSave, AFailedInsertLeavesTheOldAlertAsItWas)
{
    Save s;
    s.store.addRecurring({.date = "2027-01-01",
                          .time = "07:00 AM",
                          .endDate = "2027-12-31",
                          .endTime = "07:00 AM",
                          .frequency = 1,
                          .interval = 3,
                          .title = "Gym"});
    s.open(s.store.db->allRecurringAlerts().first());
    // Every insert into Alerts now fails with the raised text, so the insert the kind change needs
    // fails.
    s.store.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Alerts "
                                "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    ASSERT_TRUE(chooseOnEditor(s.editor, {}));

    s.store.boxes.expect(QStringLiteral("Alert Not Saved"));
    EXPECT_FALSE(s.save());
    ASSERT_EQ(s.store.boxes.shown.size(), 1);
    const FakeMessageBoxes::Box &box = s.store.boxes.shown.first();
    EXPECT_EQ(box.title, QLatin1String("Alert Not Saved"));
    EXPECT_TRUE(box.text.startsWith(QLatin1String("The alert was not saved: the alert store ")));
    EXPECT_TRUE(box.text.contains(QLatin1String("the disk is full")));
    // A failure is reported with a Critical box that carries the store's own error text.
    EXPECT_EQ(box.icon, MessageBoxes::Icon::Critical);
    // The recurring row is still there and no one-time row was added, so the removal and the
    // insert succeed or fail together.
    ASSERT_EQ(s.store.db->allRecurringAlerts().size(), 1);
    EXPECT_EQ(s.store.db->allRecurringAlerts().first().AlertTitle, QLatin1String("Gym"));
    EXPECT_TRUE(s.store.db->allOneTimeAlerts().isEmpty());
    // No calendar move after a failure.
    EXPECT_TRUE(s.shownMonths.isEmpty());
}

TEST(AlertSave, ActsOnTheAlertItWasOpenedForWhenCurrentAlertChangesUnderneath)
{
    // Opens "Series" (recurring, RecNo 1); then the due-alert timer loads another alert,
    // recurring or one-time (whose table also has a RecNo 1), while the editor is open.
    const auto arrange = [](Save &s, bool timerLoadsOneTime) {
        s.store.addRecurring({.date = "2027-01-01",
                              .time = "07:00 AM",
                              .endDate = "2027-12-31",
                              .endTime = "07:00 AM",
                              .frequency = 1,
                              .interval = 3,
                              .title = "Series"});
        s.store.addRecurring({.date = "2027-01-01",
                              .time = "08:00 AM",
                              .endDate = "2027-12-31",
                              .endTime = "08:00 AM",
                              .frequency = 1,
                              .interval = 3,
                              .title = "Later"});
        s.store.addOneTime("2027-03-03", "10:00 AM", "Other");
        s.open(s.store.db->allRecurringAlerts().first());
        if (timerLoadsOneTime)
            s.open(s.store.db->allOneTimeAlerts().first()); // the editor fills only once
        else
            s.open(s.store.db->allRecurringAlerts().last());
        // CurrentAlert now holds another alert; only the editor still holds Series.
        EXPECT_NE(s.store.state.CurrentAlert.AlertTitle, QLatin1String("Series"));
    };
    const auto titles = [](const auto &rows) {
        QStringList out;
        for (const auto &row : rows)
            out << row.AlertTitle;
        return out;
    };

    Save inPlace;
    arrange(inPlace, false);
    inPlace.editor.setTitle(QStringLiteral("Series 2"));
    inPlace.store.boxes.expect(savedTitle);
    ASSERT_TRUE(inPlace.save());
    // The update lands on Series, RecNo 1, and leaves Later alone.
    EXPECT_EQ(titles(inPlace.store.db->allRecurringAlerts()), (QStringList{"Series 2", "Later"}));
    EXPECT_EQ(inPlace.saver.stored().RecNo, 1);

    Save kindChange;
    arrange(kindChange, true);
    ASSERT_TRUE(chooseOnEditor(kindChange.editor, {}));
    kindChange.store.boxes.expect(savedTitle);
    // Series moves to the one-time table, and the one-time Other, which also has RecNo 1, is kept.
    ASSERT_TRUE(kindChange.save());
    EXPECT_EQ(titles(kindChange.store.db->allRecurringAlerts()), QStringList{"Later"});
    EXPECT_EQ(titles(kindChange.store.db->allOneTimeAlerts()), (QStringList{"Other", "Series"}));
}

} // namespace
