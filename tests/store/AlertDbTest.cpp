/*
 * Tests the alert store AlertDb on real files in temporary folders. Areas covered: creation and
 * reopening, round trips of alerts and settings, range and sorted reads, permission and ownership
 * checks, symbolic links, foreign or damaged files, locks held by other connections, nested write
 * transactions, and noticing a store deleted or replaced while open. TestStore gives a fresh store
 * and its path, plus exec, addOneTime and addRecurring, which write through a connection of its
 * own, as another program would. File helpers read modes and bytes so a test can check that a
 * refused file was left byte for byte. DeleteCurrentAlert is checked against the dictionaries held
 * in store.state.
 */
#include "support/Files.h"
#include "support/TestStore.h"

#include "store/CurrentAlertRoutines.h"
#include "store/UserText.h"
#include "store/WriteTransaction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <array>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <thread>
#include <vector>

namespace {

// Sets only date, time, title and content. RecNo and ModifyMode keep AlertRecord's defaults, which
// the save tests treat as an insert; updates set ModifyMode to 1 and a RecNo explicitly.
AlertRecord oneTime(QDate date, const QString &time, const QString &title, const QString &content)
{
    AlertRecord r;
    r.AlertDate = date;
    r.AlertTime = time;
    r.AlertTitle = title;
    r.AlertContent = content;
    return r;
}

TEST(AlertDb, ANewStoreIsPrivateAndHoldsTheDefaultHolidays)
{
    TestStore store;
    // The store file is readable by its owner only and its folder is private. The ".new" name the
    // store is built under must not be left behind.
    EXPECT_EQ(modeOf(store.path), 0600);
    EXPECT_EQ(modeOf(QFileInfo(store.path).absolutePath()), 0700);
    const QList<HolidayRow> rows = store.db->holidays();
    ASSERT_EQ(rows.size(), AlertDb::defaultHolidays().size());
    EXPECT_EQ(rows.first().HolidayName, QLatin1String("New Year's Day"));
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
    EXPECT_FALSE(QFile::exists(store.path + QStringLiteral(".new")));
}

// A setting is kept across a reopen, replaced by the next, and leaves the alerts and the
// store's own id alone.
TEST(AlertDb, SettingsAreKeptByNameWithoutTellingOfAlerts)
{
    TestStore store;
    const QString id = store.db->storeId();
    EXPECT_EQ(store.db->setting(QStringLiteral("CalendarSize")), QString());
    // setSetting writes no alert, so alertsChanged must stay silent. The second value replaces the
    // first under the same name.
    QSignalSpy changed(store.db.get(), &AlertDb::alertsChanged);
    store.db->setSetting(QStringLiteral("CalendarSize"), QStringLiteral("788x585"));
    store.db->setSetting(QStringLiteral("CalendarSize"), QStringLiteral("1200x800"));
    EXPECT_TRUE(changed.isEmpty());

    // Reopening reads the last value and the same storeId. A read-only store refuses setSetting
    // with StoreError and leaves the value alone.
    store.db = std::make_unique<AlertDb>(store.path);
    EXPECT_EQ(store.db->setting(QStringLiteral("CalendarSize")), QLatin1String("1200x800"));
    EXPECT_EQ(store.db->storeId(), id);
    AlertDb readOnly(store.path, AlertDb::Access::ReadOnly);
    EXPECT_THROW(readOnly.setSetting(QStringLiteral("CalendarSize"), QStringLiteral("1x1")),
                 StoreError);
    EXPECT_EQ(store.db->setting(QStringLiteral("CalendarSize")), QLatin1String("1200x800"));
}

TEST(AlertDb, AwkwardTextRoundTripsExactly)
{
    TestStore store;
    // Quotes, statement-like text, surrounding spaces and characters outside the BMP. Each must
    // come back unchanged: not trimmed, and the content's doubled quotes not collapsed.
    const QString titles[] = {
        QStringLiteral("O'Neil"),
        QStringLiteral("Robert'); DROP TABLE Alerts; --"),
        QStringLiteral("  spaced  "),
        QStringLiteral("Zoë \u2603 \U0001F514"),
        QStringLiteral("50 chars xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"),
    };
    for (const QString &title : titles)
        store.db->saveOneTimeAlert(oneTime(QDate(2004, 12, 25), QStringLiteral("08:05 PM"), title,
                                           QStringLiteral("it''s 'two'")));
    const auto rows = store.db->oneTimeAlertsBetween(QDate(2004, 12, 1), QDate(2004, 12, 31));
    // Rows come back in the order saved, so rows[i] is compared with titles[i].
    ASSERT_EQ(rows.size(), std::size(titles));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].AlertTitle, titles[i]);
        EXPECT_EQ(rows[i].AlertContent, QLatin1String("it''s 'two'"));
        EXPECT_EQ(rows[i].AlertDate, QDate(2004, 12, 25));
        EXPECT_FALSE(rows[i].Ignore);
    }
}

TEST(AlertDb, DatesKeepTheirCentury)
{
    TestStore store;
    // Years past 2030 and an end time with seconds must read back as written; the interval is
    // checked too.
    AlertRecord r;
    r.AlertDate = QDate(2031, 3, 1);
    r.AlertEndDate = QDate(2032, 3, 1);
    r.AlertTime = QStringLiteral("09:00 AM");
    r.AlertEndTime = QStringLiteral("09:00:00 AM");
    r.AlertTitle = QStringLiteral("Far off");
    r.AlertFrequency = 1;
    r.AlertInterval = 6;
    store.db->saveRecurringAlert(r);
    const auto rows = store.db->allRecurringAlerts();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].AlertDate, QDate(2031, 3, 1));
    EXPECT_EQ(rows[0].AlertEndDate, QDate(2032, 3, 1));
    EXPECT_EQ(rows[0].AlertEndTime, QLatin1String("09:00:00 AM"));
    EXPECT_EQ(rows[0].AlertInterval, 6);
}

TEST(AlertDb, UpdatesTheRowItNames)
{
    TestStore store;
    store.db->saveOneTimeAlert(
        oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"), QStringLiteral("A"), {}));
    store.db->saveOneTimeAlert(
        oneTime(QDate(2026, 12, 2), QStringLiteral("08:00 AM"), QStringLiteral("B"), {}));
    AlertRecord change = oneTime(QDate(2027, 1, 9), QStringLiteral("09:15 PM"),
                                 QStringLiteral("B2"), QStringLiteral("x"));
    change.ModifyMode = 1;
    // The second row's RecNo is taken from the store, so the update must touch that row only and
    // leave "A" as it was.
    change.RecNo = store.db->allOneTimeAlerts().at(1).RecNo;
    store.db->saveOneTimeAlert(change);
    const auto rows = store.db->allOneTimeAlerts();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("A"));
    EXPECT_EQ(rows[1].AlertTitle, QLatin1String("B2"));
    EXPECT_EQ(rows[1].AlertDate, QDate(2027, 1, 9));
    EXPECT_EQ(rows[1].AlertTime, QLatin1String("09:15 PM"));
}

TEST(AlertDb, RecurringReadsOnlyRowsThatCanReachTheRange)
{
    TestStore store;
    // Ended a month before the range: not read.
    store.addRecurring({.date = QStringLiteral("2025-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2025-11-30"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 1,
                        .title = QStringLiteral("ended")});
    // Runs through the whole range: read.
    store.addRecurring({.date = QStringLiteral("2025-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-01"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("reaches")});
    // Starts after the range: not read.
    store.addRecurring({.date = QStringLiteral("2027-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2027-12-01"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("later")});
    const auto rows = store.db->recurringAlertsReaching(QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("reaches"));
}

// Read through the end-date index, still in the order stored.
TEST(AlertDb, RecurringRowsComeInTheOrderStored)
{
    TestStore store;
    store.addRecurring({.date = QStringLiteral("2026-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2027-06-01"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("first, ends last")});
    store.addRecurring({.date = QStringLiteral("2026-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-10"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("second, ends first")});
    // The end-date order would put the second row first; the store must still return RecNo order.
    const auto rows = store.db->recurringAlertsReaching(QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("first, ends last"));
    EXPECT_LT(rows[0].RecNo, rows[1].RecNo);
}

// Times of day sort as the day runs, midnight and noon in their places, whatever their
// text; equal times keep RecNo's order in the same direction, and a text that is no time
// comes before every time.
TEST(AlertDb, TimeColumnsSortByTheTimeOfDay)
{
    TestStore store;
    const char *const times[] = {"01:00 PM", "08:05 PM", "09:00 AM", "11:00 AM",
                                 "12:00 AM", "12:30 PM", "9:00 AM",  "soon"};
    // Every time is stored as a one-time alert and as a recurring end time. Replacing the space
    // with ":00 " turns "01:00 PM" into "01:00:00 PM", while "soon" has no space and stays as it
    // is.
    for (const char *time : times) {
        store.addOneTime(QStringLiteral("2026-12-13"), QString::fromLatin1(time),
                         QString::fromLatin1(time));
        store.addRecurring({.date = QStringLiteral("2026-12-01"),
                            .time = QStringLiteral("08:00 AM"),
                            .endDate = QStringLiteral("2026-12-31"),
                            .endTime = QString::fromLatin1(time).replace(QLatin1String(" "),
                                                                         QLatin1String(":00 ")),
                            .frequency = 1,
                            .interval = 3,
                            .title = QString::fromLatin1(time)});
    }
    // "09:00 AM" and "9:00 AM" are the same time. Ascending keeps RecNo order, so "09:00 AM",
    // saved first, comes first; descending puts it last. "12:00 AM" is midnight, the earliest
    // time, and "soon" precedes all times.
    const QStringList ascending{"soon",     "12:00 AM", "09:00 AM", "9:00 AM",
                                "11:00 AM", "12:30 PM", "01:00 PM", "08:05 PM"};
    const QStringList descending{"08:05 PM", "01:00 PM", "12:30 PM", "11:00 AM",
                                 "9:00 AM",  "09:00 AM", "12:00 AM", "soon"};
    const auto titles = [](const auto &rows) {
        QStringList out;
        for (const auto &row : rows)
            out << row.AlertTitle;
        return out;
    };
    using Column = AlertDb::SortColumn;
    EXPECT_EQ(titles(store.db->oneTimeAlertsSorted(Column::AlertTime, false)), ascending);
    EXPECT_EQ(titles(store.db->oneTimeAlertsSorted(Column::AlertTime, true)), descending);
    EXPECT_EQ(titles(store.db->recurringAlertsSorted(Column::AlertEndTime, false)), ascending);
    EXPECT_EQ(titles(store.db->recurringAlertsSorted(Column::AlertEndTime, true)), descending);
    // One start time for all: RecNo's order, in the direction asked.
    const QStringList stored = titles(store.db->allRecurringAlerts());
    // All recurring start times are 08:00 AM, so the tie-break alone decides the order: RecNo
    // ascending, as stored.
    EXPECT_EQ(titles(store.db->recurringAlertsSorted(Column::AlertTime, false)), stored);
}

TEST(DeleteCurrentAlert, DeletesTheRowAndDropsItsKey)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("09:00 PM"),
                     QStringLiteral("Keep"));
    const int recNo = store.db->allOneTimeAlerts().first().RecNo;
    auto alert = std::make_shared<clsAlert>();
    alert->RecNo = recNo;
    // The same clsAlert is filed under one key in both dictionaries, as the month and today lists
    // hold it.
    store.state.MonthAlerts.add(QStringLiteral("12/13/2026 08:05 PM Dentist"), alert);
    store.state.TodaysAlerts.add(QStringLiteral("12/13/2026 08:05 PM Dentist"), alert);

    store.state.CurrentAlert.RecNo = recNo;
    store.state.CurrentAlert.Key = QStringLiteral("12/13/2026 08:05 PM Dentist");
    // The row is deleted by RecNo and the key removed from both dictionaries; the other alert's
    // row stays.
    DeleteCurrentAlert(store.state);
    EXPECT_EQ(store.state.MonthAlerts.count(), 0);
    EXPECT_EQ(store.state.TodaysAlerts.count(), 0);
    ASSERT_EQ(store.db->allOneTimeAlerts().size(), 1);

    // A key that neither dictionary holds still deletes the row.
    store.state.CurrentAlert.RecNo = store.db->allOneTimeAlerts().first().RecNo;
    store.state.CurrentAlert.Key = QStringLiteral("nowhere");
    DeleteCurrentAlert(store.state);
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
}

// Whatever shows alerts refills when a write succeeded, once per write.
TEST(AlertDb, TellsOfEveryWriteThatSucceeded)
{
    TestStore store;
    QSignalSpy changes(store.db.get(), &AlertDb::alertsChanged);
    // Expected count after four writes: insert, update of the same row, recurring insert, delete.
    AlertRecord r =
        oneTime(QDate(2026, 12, 13), QStringLiteral("08:05 PM"), QStringLiteral("Dentist"), {});
    store.db->saveOneTimeAlert(r);
    EXPECT_EQ(changes.size(), 1);
    r.ModifyMode = 1;
    r.RecNo = store.db->allOneTimeAlerts().first().RecNo;
    store.db->saveOneTimeAlert(r);
    r.AlertEndDate = QDate(2026, 12, 31);
    r.AlertFrequency = 1;
    r.AlertInterval = 3;
    r.ModifyMode = 0;
    store.db->saveRecurringAlert(r);
    store.db->deleteAlert(false, r.RecNo);
    EXPECT_EQ(changes.size(), 4);
    // Reads change nothing.
    store.db->oneTimeAlertsBetween(QDate(2026, 12, 1), QDate(2026, 12, 31));
    store.db->allRecurringAlerts();
    EXPECT_EQ(changes.size(), 4);
    // A write that failed changed nothing either.
    store.exec(QStringLiteral("DROP TABLE MultiAlerts"));
    EXPECT_THROW(store.db->saveRecurringAlert(r), StoreError);
    EXPECT_EQ(changes.size(), 4);
}

// A delete of the current alert from a refilled month: the refill has dropped it, and an
// alert filed under the same key stays.
TEST(DeleteCurrentAlert, KeepsAnotherAlertTheRefillFiledUnderTheKey)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    auto other = std::make_shared<clsAlert>();
    other->RecNo = 5;
    other->MultiAlert = true;
    const QString key = QStringLiteral("12/13/2026 08:05 PM Dentist");
    // Stands in for a view that refills its month on alertsChanged: it clears the dictionary and
    // files another alert under the very key being deleted.
    QObject::connect(store.db.get(), &AlertDb::alertsChanged, [&] {
        store.state.MonthAlerts.clear();
        store.state.MonthAlerts.add(key, other);
    });
    store.state.CurrentAlert.RecNo = store.db->allOneTimeAlerts().first().RecNo;
    store.state.CurrentAlert.Key = key;
    DeleteCurrentAlert(store.state);
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
    // Whatever DeleteCurrentAlert does with the key, the entry the refill put there must survive.
    EXPECT_EQ(store.state.MonthAlerts.item(key), other);
}

// What the store does with a file it did not make: names it, and leaves it as it was.
TEST(AlertDb, LeavesAForeignOrDamagedFileUntouched)
{
    // A file that starts with the SQLite header but holds only junk after it, beside one that is
    // plain text.
    const QByteArray damaged = QByteArray("SQLite format 3") + QByteArray(200, '\x7f');
    const QByteArray contents[] = {QByteArray("not a database at all\n"), damaged};
    for (const QByteArray &bytes : contents) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        try {
            AlertDb db(path);
            ADD_FAILURE() << "opened a foreign file";
        } catch (const StoreError &e) {
            // The message must name the path so the user can find the file.
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        // The bytes are unchanged: opening did not repair, truncate or rewrite the file.
        EXPECT_EQ(again.readAll(), bytes);
    }
}

TEST(AlertDb, RefusesAnSqliteFileOfAnotherProgram)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    {
        // A table named Alerts exists but is not the store's shape. The block ends before
        // removeDatabase because Qt requires the connection object gone before its name is
        // removed.
        QSqlDatabase c =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        c.setDatabaseName(path);
        c.open();
        QSqlQuery(c).exec(QStringLiteral("CREATE TABLE Alerts(id INTEGER)"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    // Refused even though the table name matches, and the file is left byte for byte.
    EXPECT_THROW(AlertDb db(path), StoreError);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST(AlertDb, AnExistingStoreKeepsItsOwnHolidays)
{
    TestStore store;
    store.exec(QStringLiteral("DELETE FROM Holidays"));
    // NULL in the last column must read back as an empty QString.
    store.exec(QStringLiteral("INSERT INTO Holidays VALUES('Founders Day', 3, 0, 9, NULL)"));
    store.db.reset();
    // Reopening must not restore the default holidays over the one the store now holds.
    AlertDb reopened(store.path);
    const auto rows = reopened.holidays();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].HolidayName, QLatin1String("Founders Day"));
    EXPECT_EQ(rows[0].HolidayDayName, QString());
}

TEST(AlertDb, UpdatesARecurringRowInEveryColumn)
{
    TestStore store;
    AlertRecord r;
    r.AlertDate = QDate(2026, 12, 1);
    r.AlertEndDate = QDate(2026, 12, 31);
    r.AlertTime = QStringLiteral("08:00 AM");
    r.AlertEndTime = QStringLiteral("08:00:00 AM");
    r.AlertTitle = QStringLiteral("A");
    r.AlertFrequency = 1;
    r.AlertInterval = 3;
    store.db->saveRecurringAlert(r);
    r.AlertTitle = QStringLiteral("B");
    store.db->saveRecurringAlert(r);

    AlertRecord change;
    change.ModifyMode = 1;
    change.RecNo = store.db->allRecurringAlerts().at(1).RecNo;
    change.AlertDate = QDate(2027, 2, 3);
    change.AlertEndDate = QDate(2028, 4, 5);
    change.AlertTime = QStringLiteral("07:45 PM");
    change.AlertEndTime = QStringLiteral("11:59:00 PM");
    // With 7 and 2, swapped columns on update would fail the checks.
    change.AlertFrequency = 7; // count and unit differ, so that a swap shows
    change.AlertInterval = 2;
    change.AlertTitle = QStringLiteral("B2");
    change.AlertContent = QStringLiteral("it's new");
    store.db->saveRecurringAlert(change);

    const auto rows = store.db->allRecurringAlerts();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("A"));
    EXPECT_EQ(rows[0].AlertFrequency, 1);
    const RecurringAlertRow &b = rows[1];
    // The update keeps its RecNo, changes every column, and leaves the other row at its first
    // values.
    EXPECT_EQ(b.RecNo, change.RecNo);
    EXPECT_EQ(b.AlertDate, QDate(2027, 2, 3));
    EXPECT_EQ(b.AlertEndDate, QDate(2028, 4, 5));
    EXPECT_EQ(b.AlertTime, QLatin1String("07:45 PM"));
    EXPECT_EQ(b.AlertEndTime, QLatin1String("11:59:00 PM"));
    EXPECT_EQ(b.AlertFrequency, 7);
    EXPECT_EQ(b.AlertInterval, 2);
    EXPECT_EQ(b.AlertTitle, QLatin1String("B2"));
    EXPECT_EQ(b.AlertContent, QLatin1String("it's new"));
    EXPECT_FALSE(b.Ignore);
}

// An update that finds its row gone (another program deleted it) says so and adds nothing.
TEST(AlertDb, AnUpdateOfARemovedAlertSaysSo)
{
    TestStore store;
    AlertRecord r =
        oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"), QStringLiteral("Gone"), QString());
    r.AlertEndDate = QDate(2026, 12, 2);
    r.AlertEndTime = QStringLiteral("08:00:00 AM");
    r.AlertFrequency = 1;
    r.AlertInterval = 3;
    store.db->saveOneTimeAlert(r);
    store.db->saveRecurringAlert(r);
    r.ModifyMode = 1;
    r.RecNo = store.db->allOneTimeAlerts().first().RecNo;
    // Both rows are deleted behind the store's back, so either update finds nothing to change.
    store.exec(QStringLiteral("DELETE FROM Alerts"));
    store.exec(QStringLiteral("DELETE FROM MultiAlerts"));

    const std::function<void()> updates[] = {[&] { store.db->saveOneTimeAlert(r); },
                                             [&] { store.db->saveRecurringAlert(r); }};
    for (const auto &update : updates) {
        try {
            update();
            ADD_FAILURE() << "an update of a removed row reported success";
        } catch (const AlertGoneError &e) {
            // Each save throws AlertGoneError with a message naming title and path, and inserts no
            // replacement row.
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("The alert \"Gone\" is no longer in the alert store %1: "
                                     "another program removed it. The change was not saved.")
                          .arg(store.path));
        }
    }
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
    EXPECT_TRUE(store.db->allRecurringAlerts().isEmpty());
}

// Both ends of a range of days, a time part after the day, and the last day there is.
TEST(AlertDb, ARangeOfDaysHoldsBothEndsAndNothingPast)
{
    TestStore store;
    // Around December 2026 and the last representable month. "2026-12-31 23:59" carries a time
    // part yet counts as the 31st.
    const char *oneTimes[][2] = {
        {"2026-11-30", "11:59 PM"},       {"2026-12-01", "12:00 AM"}, {"2026-12-31", "11:59 PM"},
        {"2026-12-31 23:59", "11:59 PM"}, {"2027-01-01", "12:00 AM"}, {"9999-12-01", "12:00 PM"},
        {"9999-12-31", "11:59 PM"},
    };
    for (const auto &row : oneTimes)
        store.addOneTime(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]),
                         QString::fromLatin1(row[0]));
    const auto titles = [](const QList<OneTimeAlertRow> &rows) {
        QStringList out;
        for (const auto &row : rows)
            out.append(row.AlertTitle);
        return out;
    };
    // Inclusive at both ends: 11-30 and 01-01 fall outside, and the time part does not push a row
    // past its day.
    EXPECT_EQ(titles(store.db->oneTimeAlertsBetween(QDate(2026, 12, 1), QDate(2026, 12, 31))),
              (QStringList{"2026-12-01", "2026-12-31", "2026-12-31 23:59"}));
    EXPECT_EQ(titles(store.db->oneTimeAlertsBetween(QDate(9999, 12, 1), QDate(9999, 12, 31))),
              (QStringList{"9999-12-01", "9999-12-31"}));

    // Recurring alerts whose end meets the first day or whose start meets the last day reach the
    // range; a gap of one day on either side does not.
    const char *recurring[][3] = {
        {"2026-11-01", "2026-11-30", "ended the day before"},
        {"2026-11-01", "2026-12-01", "ends on the first day"},
        {"2026-12-31", "2027-03-01", "starts on the last day"},
        {"2027-01-01", "2027-03-01", "starts the day after"},
        {"9999-12-31", "9999-12-31", "the last day there is"},
    };
    for (const auto &row : recurring)
        store.addRecurring({.date = QString::fromLatin1(row[0]),
                            .time = QStringLiteral("12:00 AM"),
                            .endDate = QString::fromLatin1(row[1]),
                            .endTime = QStringLiteral("11:59 PM"),
                            .frequency = 1,
                            .interval = 3,
                            .title = QString::fromLatin1(row[2])});
    QStringList reaching;
    for (const auto &row :
         store.db->recurringAlertsReaching(QDate(2026, 12, 1), QDate(2026, 12, 31)))
        reaching.append(row.AlertTitle);
    EXPECT_EQ(reaching, (QStringList{"ends on the first day", "starts on the last day"}));
    // Year 9999, last day, still reads, so the upper bound is not cut short.
    ASSERT_EQ(store.db->recurringAlertsReaching(QDate(9999, 12, 1), QDate(9999, 12, 31)).size(), 1);
}

TEST(AlertDb, CreatesEveryMissingFolderPrivate)
{
    // With umask 022, new folders would normally be 0755. The store must still make each folder it
    // creates 0700; the umask is restored before the checks.
    const mode_t mask = ::umask(022);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/Nudgery.mdb"));
    AlertDb db(path);
    ::umask(mask);
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("a/b"))), 0700);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("a"))), 0700);
    // The temporary folder existed before and is private already; the store must not change it.
    EXPECT_EQ(modeOf(dir.path()), 0700); // there before: left as it was
}

TEST(AlertDb, AnyNameOfFolderWillDo)
{
    QTemporaryDir dir;
    // A hash, a question mark, a percent sequence and a non-ASCII letter in the folder name must
    // be taken literally as a path.
    const QString path = dir.filePath(QStringLiteral("we#ird ?%20 näme/Nudgery.mdb"));
    {
        AlertDb db(path);
        db.saveOneTimeAlert(
            oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"), QStringLiteral("Here"), {}));
    }
    AlertDb again(path, AlertDb::Access::ReadOnly);
    EXPECT_EQ(again.allOneTimeAlerts().size(), 1);
    // Only the store file remains in the folder: nothing was created under a mangled name.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
              QStringList{"Nudgery.mdb"});
}

// A link at the store's place is refused, never followed; one at the name the new store
// is built under goes, and its target stays as it was.
TEST(AlertDb, NeverFollowsALinkAtTheStoresPlace)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data")));
    const QString path = dir.filePath(QStringLiteral("Data/Nudgery.mdb"));
    const QString target = dir.filePath(QStringLiteral("victim"));
    // The link dangles at first. A store that followed it would create the target file.
    ASSERT_TRUE(QFile::link(target, path));
    const auto refused = [&] {
        try {
            AlertDb db(path);
        } catch (const StoreError &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    EXPECT_EQ(refused(), QStringLiteral("The alert store %1 is a symbolic link (to %2). Chimewell "
                                        "does not follow a link at the store's place; the link "
                                        "and its target were left as they are.")
                             .arg(path, target));
    EXPECT_EQ(modeOf(target), -1) << "a dangling link was followed";

    // Now the target exists with other content and mode 0644; the open must still be refused and
    // the target left alone.
    writeFile(target, "someone else's");
    setMode(target, 0644);
    EXPECT_FALSE(refused().isEmpty());
    EXPECT_EQ(bytesOf(target), QByteArray("someone else's"));
    EXPECT_EQ(modeOf(target), 0644);

    ASSERT_TRUE(QFile::remove(path));
    // A link at the ".new" name is removed, not written through. The store is built as a regular
    // private file, and the target keeps its bytes and mode.
    ASSERT_TRUE(QFile::link(target, path + QStringLiteral(".new")));
    AlertDb db(path);
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(path + QStringLiteral(".new")), -1);
    EXPECT_EQ(bytesOf(target), QByteArray("someone else's"));
    EXPECT_EQ(modeOf(target), 0644);
}

// A real store with enough alerts to span many pages of the file.
QByteArray storeWithManyAlerts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    {
        AlertDb db(path);
    }
    // 2000 rows, each with 200 hex characters of random content, spread the alerts over many
    // pages. The first AlertDb is closed first, so execOn works on the file alone.
    TestStore::execOn(
        path, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < 2000) INSERT INTO Alerts(AlertDate, AlertTime, "
                             "AlertTitle, AlertContent) SELECT '2026-12-01', '08:00 AM', "
                             "'Alert ' || i, hex(randomblob(100)) FROM n"));
    // The alerts' pages together, as a damaged page in the middle of the file must hit them.
    TestStore::execOn(path, QStringLiteral("DELETE FROM AlertChanges"));
    // VACUUM rewrites the whole file, so the test below works on a compact copy read back as
    // bytes.
    TestStore::execOn(path, QStringLiteral("VACUUM"));
    return bytesOf(path);
}

// A store of a kind Chimewell cannot use is named with its cause and left byte for byte.
TEST(AlertDb, NamesWhyItCannotUseAFileAndLeavesItUntouched)
{
    const QByteArray real = storeWithManyAlerts();
    QByteArray damaged = real;
    // Replaces page 3 (bytes 12288 to 16383, with 4096-byte pages) with 'x' bytes.
    damaged.replace(3 * 4096, 4096, QByteArray(4096, 'x'));
    // Splits on ';' and runs each statement through execOn, so one case string can create several
    // tables.
    const auto sql = [](const char *statements) {
        return [statements](const QString &path) {
            for (const QString &s : QString::fromLatin1(statements).split(QLatin1Char(';')))
                TestStore::execOn(path, s);
        };
    };
    const auto bytes = [](const QByteArray &contents) {
        return [contents](const QString &path) { writeFile(path, contents); };
    };
    const struct {
        const char *what;
        std::function<void(const QString &)> make;
        const char *says;
    } cases[] = {
        {"a text file", bytes("plain text\n"),
         "it is not an SQLite database but another program's"},
        {"a header cut short", bytes(real.left(60)),
         "the file is damaged (cut short in its header)"},
        {"a store cut in half", bytes(real.left(real.size() / 2)), "the file is damaged"},
        {"a store with a page overwritten", bytes(damaged), "the file is damaged"},
        {"another program's database", sql("CREATE TABLE Notes(id INTEGER)"),
         "it is an SQLite database of another program (it has no table Alerts)"},
        {"a table that lacks a column",
         sql("CREATE TABLE Alerts(RecNo, AlertDate);CREATE TABLE MultiAlerts(RecNo)"),
         "(its table Alerts has no column AlertTime)"},
        {"a newer Chimewell's store",
         [](const QString &path) {
             {
                 AlertDb db(path);
             }
             // A store made by this version, then given version 6, which is above the 5 it reads.
             TestStore::execOn(path, QStringLiteral("PRAGMA user_version = 6"));
         },
         "was made by a newer version of Chimewell (store version 6; this version reads "
         "version 5 and older). It was left as it is."},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
        c.make(path);
        const QByteArray before = bytesOf(path);
        for (const AlertDb::Access access :
             {AlertDb::Access::ReadWrite, AlertDb::Access::ReadOnly}) {
            try {
                // WholeFile reads every page at opening, so the overwritten page is found before
                // any statement. Both access modes must refuse with the same kind of message.
                AlertDb db(path, access, AlertDb::Check::WholeFile);
                ADD_FAILURE() << "opened " << c.what;
            } catch (const StoreError &e) {
                const QString message = QString::fromUtf8(e.what());
                // The message starts with the store and its path, contains the cause and stays on
                // one line.
                EXPECT_TRUE(message.startsWith(QStringLiteral("The alert store %1 ").arg(path)))
                    << c.what << ": " << e.what();
                EXPECT_TRUE(message.contains(QLatin1String(c.says))) << c.what << ": " << e.what();
                EXPECT_FALSE(message.contains(QLatin1Char('\n'))) << c.what << ": " << e.what();
            }
        }
        EXPECT_EQ(bytesOf(path), before) << c.what;
        // Only the store file remains, so a refusal leaves no journal or ".new" file behind.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Nudgery.mdb"}) << c.what;
    }
}

// What a making of the store cut short leaves holds nothing and is made anew for writing
// (read, it is refused as it is); a file that holds anything at all is never replaced.
TEST(AlertDb, AFileThatHoldsNothingIsMadeAnewAndNoOtherIs)
{
    const auto sql = [](const QString &statements) {
        return [statements](const QString &path) {
            for (const QString &s : statements.split(QLatin1Char(';')))
                TestStore::execOn(path, s);
        };
    };
    // Creating and dropping a table then VACUUM leaves a valid database holding no table.
    const QString noTable = QStringLiteral("CREATE TABLE t(a);DROP TABLE t;VACUUM");
    const struct {
        const char *what;
        std::function<void(const QString &)> make;
        bool madeAnew;
    } cases[] = {
        {"an empty file", [](const QString &path) { writeFile(path, {}); }, true},
        {"a database without a table", sql(noTable), true},
        {"one with a store version", sql(noTable + QStringLiteral(";PRAGMA user_version = 1")),
         false},
        {"one with another program's id",
         sql(noTable + QStringLiteral(";PRAGMA application_id = 7")), false},
        {"one with a table", sql(QStringLiteral("CREATE TABLE Notes(a)")), false},
        {"an empty file whose journal holds pages",
         [](const QString &path) {
             writeFile(path, {});
             // An empty file with a journal of pages beside it is not empty: the journal may hold
             // content, so it is refused.
             writeFile(path + QStringLiteral("-journal"), QByteArray(512, 'j'));
         },
         false},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
        c.make(path);
        const QByteArray before = bytesOf(path);
        // Read-only refuses every case, including the ones a writer would make anew, and changes
        // no byte.
        EXPECT_THROW(AlertDb(path, AlertDb::Access::ReadOnly), StoreError) << c.what;
        EXPECT_EQ(bytesOf(path), before) << c.what;
        try {
            // Only the two cases marked madeAnew may open for writing. They report MadeAnew, carry
            // the note, get the default holidays and a private file mode.
            AlertDb db(path);
            EXPECT_TRUE(c.madeAnew) << "used " << c.what;
            EXPECT_EQ(db.making(), AlertDb::Making::MadeAnew) << c.what;
            EXPECT_EQ(db.makingNote(), QStringLiteral("the alert store %1 held nothing (its "
                                                      "making had been cut short); it was "
                                                      "made anew")
                                           .arg(path));
            EXPECT_EQ(db.holidays().size(), AlertDb::defaultHolidays().size()) << c.what;
            EXPECT_EQ(modeOf(path), 0600) << c.what;
        } catch (const StoreError &e) {
            EXPECT_FALSE(c.madeAnew) << c.what << ": " << e.what();
            // Refused for writing, the file is still left byte for byte.
            EXPECT_EQ(bytesOf(path), before) << c.what;
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    writeFile(path, {});
    try {
        AlertDb db(path, AlertDb::Access::ReadOnly);
        ADD_FAILURE() << "read an empty file";
    } catch (const StoreError &e) {
        // The read-only message for an empty file says that the next writer will make it anew.
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("The alert store %1 cannot be used: the file is empty, as if its "
                                 "making had been cut short. It was left as it is; Chimewell "
                                 "makes it anew at its next change (or the program's start).")
                      .arg(path));
    }
}

// Programs that find no store at once all open it: one makes it, the others use that one,
// and nothing is left beside it.
TEST(AlertDb, OpenersThatRaceForAMissingStoreAllSucceed)
{
    constexpr int openers = 4;
    for (int trial = 0; trial < 10; ++trial) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Data/Nudgery.mdb"));
        // Odd trials start from an empty file, which the first writer makes anew; even trials
        // start with no folder at all. The comma expression creates the Data folder before passing
        // the path.
        if (trial % 2 == 1)
            writeFile((QDir(dir.path()).mkpath(QStringLiteral("Data")), path), {});
        // The latch releases all four threads together, so their opens overlap as closely as
        // threads allow.
        std::latch start(openers);
        std::array<AlertDb::Making, openers> made{};
        std::array<QString, openers> failed;
        std::vector<std::thread> threads;
        for (int i = 0; i < openers; ++i)
            threads.emplace_back([&, i] {
                start.arrive_and_wait();
                try {
                    AlertDb db(path);
                    db.saveOneTimeAlert(oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"),
                                                QStringLiteral("Opener %1").arg(i), {}));
                    made[i] = db.making();
                } catch (const StoreError &e) {
                    failed[i] = QString::fromUtf8(e.what());
                }
            });
        for (std::thread &t : threads)
            t.join();
        for (const QString &failure : failed)
            EXPECT_EQ(failure, QString()) << "trial " << trial;
        // Exactly one opener made or remade the store; the other three found it. All four saves
        // landed, and no file but the store is left.
        EXPECT_EQ(std::count(made.begin(), made.end(), AlertDb::Making::Found), openers - 1)
            << "trial " << trial;
        AlertDb db(path, AlertDb::Access::ReadOnly);
        EXPECT_EQ(db.allOneTimeAlerts().size(), openers) << "trial " << trial;
        EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files),
                  QStringList{"Nudgery.mdb"});
    }
}

// Without the whole file read at its opening, a damaged page is told as damage when a
// statement meets it, never taken for a shorter list; the pages it does not meet serve.
TEST(AlertDb, ADamagedPageIsToldWhenAStatementMeetsIt)
{
    QByteArray damaged = storeWithManyAlerts();
    // A page in the middle of the file, among the alerts' pages.
    damaged.replace(damaged.size() / 4096 / 2 * 4096, 4096, QByteArray(4096, 'x'));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    writeFile(path, damaged);
    // Opened without WholeFile, so the damage is not found at opening, and the holidays on
    // undamaged pages are read.
    AlertDb db(path, AlertDb::Access::ReadOnly);
    EXPECT_EQ(db.holidays().size(), AlertDb::defaultHolidays().size());
    // Read whole, and streamed a row at a time as the listings read them.
    const std::function<void()> reads[] = {
        [&] { db.allOneTimeAlerts(); },
        [&] {
            db.forEachOneTimeAlertSorted(AlertDb::SortColumn::AlertTitle, false,
                                         [](const OneTimeAlertRow &) {});
        },
    };
    for (const auto &read : reads) {
        try {
            read();
            ADD_FAILURE() << "read the alerts of a damaged page";
        } catch (const StoreError &e) {
            // Both the whole read and the streamed one must throw a damage error rather than
            // return fewer rows.
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
                QStringLiteral("The alert store %1 cannot be used: the file is damaged").arg(path)))
                << e.what();
        }
    }
    EXPECT_EQ(bytesOf(path), damaged);
}

// Another program that holds the store locked is waited for, then named as the cause:
// at the start and for every statement after it.
TEST(AlertDb, WaitsForAStoreInUseThenSaysSo)
{
    TestStore store;
    // Closes the fixture's connection so only the holder and the opener under test touch the file.
    store.db.reset();
    const QString busy =
        QStringLiteral("The alert store %1 is in use by another program, which has kept it "
                       "locked for more than 5 seconds. Close that program or let it finish, "
                       "then try again.")
            .arg(store.path);
    const auto heldElsewhere = [&](const std::function<void()> &use) {
        QString said;
        {
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            other.setDatabaseName(store.path);
            EXPECT_TRUE(other.open());
            // An exclusive transaction in a second connection blocks every other reader and writer
            // until rolled back.
            EXPECT_TRUE(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
            QElapsedTimer waited;
            waited.start();
            try {
                use();
            } catch (const StoreError &e) {
                said = QString::fromUtf8(e.what());
            }
            // Each use must wait out the busy timeout before failing; the 100 ms margin absorbs
            // timer granularity.
            EXPECT_GE(waited.elapsed(), AlertDb::busyTimeoutMs - 100);
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        return said;
    };
    // The open itself must wait and then fail with the busy message.
    EXPECT_EQ(heldElsewhere([&] { AlertDb db(store.path); }), busy);
    AlertDb db(store.path);
    // A read on an already open store meets the lock and gives the same message, whether read
    // whole or streamed.
    EXPECT_EQ(heldElsewhere([&] { db.allOneTimeAlerts(); }), busy);
    EXPECT_EQ(heldElsewhere([&] {
                  db.forEachRecurringAlertSorted(AlertDb::SortColumn::AlertDate, true,
                                                 [](const RecurringAlertRow &) {});
              }),
              busy);
    // After the holder rolls back, the same AlertDb works again without being reopened.
    EXPECT_TRUE(db.allOneTimeAlerts().isEmpty()); // and once it is free, on it goes
}

// Permission bits are checked as an ordinary user: as root they stop nothing.
TEST(AlertDbDeathTest, NamesWhatItMayNotDo)
{
    const struct {
        int fileMode, folderMode;
        AlertDb::Access access;
        const char *says; // a regular expression
    } cases[] = {
        {0000, 0755, AlertDb::Access::ReadOnly,
         "store .*/Data/Nudgery.mdb cannot be read: Permission denied"},
        {0444, 0755, AlertDb::Access::ReadWrite,
         "store .*/Data/Nudgery.mdb cannot be written: Permission denied"},
        {0600, 0555, AlertDb::Access::ReadWrite,
         "folder .*/Data cannot be written: Permission denied"},
        {0600, 0000, AlertDb::Access::ReadOnly,
         "store .*/Data/Nudgery.mdb cannot be reached: Permission denied"},
        {0444, 0555, AlertDb::Access::ReadOnly, "opened"},
    };
    for (const auto &c : cases) {
        TestStore store;
        store.db.reset();
        // The temporary folder above must be reachable by the ordinary user, or every case would
        // fail at the wrong level.
        setMode(store.dir.path(), 0755);
        setMode(store.path, c.fileMode);
        setMode(QFileInfo(store.path).absolutePath(), c.folderMode);
        giveToOrdinaryUser(store.path);
        giveToOrdinaryUser(QFileInfo(store.path).absolutePath());
        // EXPECT_EXIT runs the block in a child process, so becomeOrdinaryUser changes identity
        // only there. Both branches exit with 0, so the text on stderr alone decides the case.
        EXPECT_EXIT(
            {
                becomeOrdinaryUser();
                try {
                    AlertDb db(store.path, c.access);
                    std::fputs("opened\n", stderr);
                } catch (const StoreError &e) {
                    std::fprintf(stderr, "%s\n", e.what());
                }
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), c.says);
        // Restores a mode the test owner can enter, so the temporary folder can be removed.
        setMode(QFileInfo(store.path).absolutePath(), 0700);
    }
}

// A store, or a data folder, that is not the user's own or that others may write is
// refused for reading as for writing, with the file and the fix: its alerts may be another
// user's, and a folder others may write lets them put a file of theirs in the store's place.
TEST(AlertDb, UsesOnlyTheUsersOwnStoreInTheUsersOwnFolder)
{
    const struct {
        const char *what;
        int folderMode, fileMode;
        bool foreignFile, foreignFolder; // given to another user (only as root)
        const char *says;                // empty: used
    } cases[] = {
        {"a private store", 0700, 0600, false, false, ""},
        {"a folder and a store others may read", 0755, 0644, false, false, ""},
        {"a store all may write", 0700, 0666, false, false,
         "The alert store %1 may be changed by other users (its permissions are 0666): "
         "Chimewell uses only a store that no one else can change. Run chmod go-w %1 and try "
         "again."},
        {"a store its group may write", 0700, 0620, false, false, "(its permissions are 0620)"},
        {"a folder all may write", 0777, 0600, false, false,
         "The data folder %2 may be changed by other users (its permissions are 0777): "
         "Chimewell uses only a folder that no one else can change. Run chmod go-w %2 and "
         "try again."},
        {"a shared folder", 01777, 0600, false, false, "(its permissions are 1777)"},
        {"another user's store", 0700, 0600, true, false,
         "The alert store %1 belongs to user nobody (uid 65534), not to you (user root (uid 0)): "
         "Chimewell uses only a store of your own."},
        {"another user's folder", 0755, 0600, false, true,
         "The data folder %2 belongs to user nobody (uid 65534), not to you (user root (uid "
         "0)): Chimewell keeps your alerts only in a folder of your own. Use a folder of your "
         "own (--data-dir DIR)."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Giving a file to another user needs root; without it the foreign cases are skipped.
        if ((c.foreignFile || c.foreignFolder) && ::geteuid() != 0)
            continue; // only root can give a file away
        TestStore store;
        store.db.reset();
        const QString folder = QFileInfo(store.path).absolutePath();
        setMode(folder, c.folderMode);
        setMode(store.path, c.fileMode);
        if (c.foreignFile)
            giveToOrdinaryUser(store.path);
        if (c.foreignFolder)
            giveToOrdinaryUser(folder);
        const QByteArray before = bytesOf(store.path);
        for (const AlertDb::Access access :
             {AlertDb::Access::ReadWrite, AlertDb::Access::ReadOnly}) {
            QString said;
            try {
                AlertDb db(store.path, access);
            } catch (const StoreError &e) {
                said = QString::fromUtf8(e.what());
            }
            // %1 and %2 are replaced by hand, since the expected strings use them as plain
            // markers.
            const QString expected = QString::fromUtf8(c.says)
                                         .replace(QLatin1String("%1"), store.path)
                                         .replace(QLatin1String("%2"), folder);
            // An empty expectation means the store must open in both modes; otherwise the message
            // must contain the expected text.
            if (expected.isEmpty())
                EXPECT_EQ(said, QString());
            else
                EXPECT_TRUE(said.contains(expected)) << said.toStdString();
        }
        // Whether opened or refused, the file's bytes are unchanged.
        EXPECT_EQ(bytesOf(store.path), before);
    }

    // Nor is a new store made in a folder that others may write.
    QTemporaryDir dir;
    // A new store is not made in a folder others may write: the open fails and no file appears.
    setMode(dir.path(), 0777);
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    EXPECT_THROW(AlertDb db(path), StoreError);
    EXPECT_EQ(modeOf(path), -1);
}

// A link at the journal's place is named with where it leads, when the store is opened and
// when a write meets one that came later; it and its target are left as they are.
TEST(AlertDb, NamesALinkAtTheJournalsPlace)
{
    TestStore store;
    const QString journal = store.path + QStringLiteral("-journal");
    const QString target = store.dir.filePath(QStringLiteral("elsewhere"));
    // The link is made after the store is open, so the first refusal comes from a write, the
    // second from a fresh open.
    ASSERT_TRUE(QFile::link(target, journal));
    const QString says = QStringLiteral("The alert store %1 cannot be used: its journal %2 is a "
                                        "symbolic link (to %3), which Chimewell does not follow. "
                                        "Remove the link; it and its target were left as they "
                                        "are.")
                             .arg(store.path, journal, target);
    try {
        store.db->saveOneTimeAlert(
            oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"), QStringLiteral("Gym"), {}));
        ADD_FAILURE() << "wrote through a link at the journal's place";
    } catch (const StoreError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), says);
    }
    try {
        AlertDb again(store.path, AlertDb::Access::ReadOnly);
        ADD_FAILURE() << "opened a store with a link at its journal's place";
    } catch (const StoreError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), says);
    }
    // The link remains and its target was never created.
    EXPECT_TRUE(QFileInfo(journal).isSymLink());
    EXPECT_EQ(modeOf(target), -1);
}

// A writer's transaction holds the store's write lock from its start, tells of its writes
// once, after its commit, and takes them all back when it is left without one.
TEST(WriteTransaction, HoldsTheWriteLockFromItsStartAndTellsOnce)
{
    TestStore store;
    QSignalSpy told(store.db.get(), &AlertDb::alertsChanged);
    AlertDb other(store.path);
    // A 100 ms timeout keeps the expected failure of the second connection short.
    other.setBusyTimeout(100);
    const AlertRecord gym =
        oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"), QStringLiteral("Gym"), {});
    {
        WriteTransaction transaction(*store.db);
        // The transaction holds the write lock from its start, before any write, so the other
        // connection's save fails.
        EXPECT_THROW(other.saveOneTimeAlert(gym), StoreError); // it waits for this one
        // The check runs inside the open transaction and sees nothing yet.
        EXPECT_FALSE(store.db->hasOneTimeAlert(QStringLiteral("Gym"), QStringLiteral("08:00 AM"),
                                               QDate(2026, 12, 1)));
        store.db->saveOneTimeAlert(gym);
        store.db->saveOneTimeAlert(gym);
        // No signal before the commit, although two rows were written.
        EXPECT_EQ(told.size(), 0);
        transaction.commit();
    }
    // One signal for the whole transaction, and the other connection sees both rows once
    // committed.
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(other.allOneTimeAlerts().size(), 2);
    {
        WriteTransaction abandoned(*store.db);
        // deleteExpiredAlerts runs its own transaction nested inside this one. Leaving without
        // commit takes back its deletions too and emits nothing.
        store.db->deleteExpiredAlerts(true, true, QDate(2027, 1, 1)); // nests in it
    }
    EXPECT_EQ(told.size(), 1);
    EXPECT_EQ(other.allOneTimeAlerts().size(), 2);
    // The abandoned transaction released the lock, so the other connection can write again.
    other.saveOneTimeAlert(gym); // the lock is free again
}

// A transaction opened inside another and left without its commit takes back its own
// writes only; what the outer one wrote, and what a committed inner one wrote, land with
// the outer commit, told once. Nothing that was taken back is told of.
TEST(WriteTransaction, AnInnerOneTakesBackOnlyItsOwnWrites)
{
    TestStore store;
    QSignalSpy told(store.db.get(), &AlertDb::alertsChanged);
    const auto gym = [](int day) {
        return oneTime(QDate(2026, 12, day), QStringLiteral("08:00 AM"), QStringLiteral("Gym"), {});
    };
    const auto days = [&] {
        QList<int> found;
        for (const OneTimeAlertRow &row : store.db->allOneTimeAlerts())
            found << row.AlertDate.day();
        return found;
    };
    {
        WriteTransaction outer(*store.db);
        store.db->saveOneTimeAlert(gym(1));
        {
            WriteTransaction kept(*store.db);
            store.db->saveOneTimeAlert(gym(2));
            kept.commit();
        }
        {
            WriteTransaction takenBack(*store.db);
            store.db->saveOneTimeAlert(gym(3));
            // deeper commits into takenBack, which is then left without its commit, so day 4 is
            // taken back with day 3.
            WriteTransaction deeper(*store.db);
            store.db->saveOneTimeAlert(gym(4));
            deeper.commit();
        }
        // Inside the outer transaction, days 1 and 2 are visible and days 3 and 4 already gone.
        EXPECT_EQ(days(), (QList<int>{1, 2}));
        outer.commit();
    }
    EXPECT_EQ(days(), (QList<int>{1, 2}));
    EXPECT_EQ(told.size(), 1);

    {
        WriteTransaction outer(*store.db);
        WriteTransaction takenBack(*store.db);
        // The delete inside takenBack is undone, and outer is left too; both days remain.
        store.db->deleteAlert(false, store.db->allOneTimeAlerts().first().RecNo);
    }
    EXPECT_EQ(days(), (QList<int>{1, 2}));
    {
        WriteTransaction outer(*store.db);
        {
            WriteTransaction takenBack(*store.db);
            store.db->saveOneTimeAlert(gym(5));
        }
        outer.commit();
    }
    EXPECT_EQ(days(), (QList<int>{1, 2}));
    // Still one signal: only the first outer commit landed anything.
    EXPECT_EQ(told.size(), 1);
}

// A transaction runs its checks and writes again and again (an import): each run has its
// own values and sees the writes before it, a transaction taken back leaves nothing, and
// the next one runs the same statements anew.
TEST(WriteTransaction, ItsRepeatedChecksAndWritesSeeEachOther)
{
    TestStore store;
    const auto gym = QStringLiteral("Gym");
    const auto eight = QStringLiteral("08:00 AM");
    for (const bool commit : {true, false}) {
        WriteTransaction transaction(*store.db);
        // The committed run writes days 1 to 3; the abandoned one writes days 4 to 6.
        for (int day = commit ? 1 : 4; day <= (commit ? 3 : 6); ++day) {
            const QDate date(2026, 12, day);
            EXPECT_FALSE(store.db->hasOneTimeAlert(gym, eight, date)) << day;
            // insertAlert returns the new RecNo: 1 to 3 in the first run, and 4 to 6 in the
            // second, since it follows the committed rows. The second argument is stored as
            // Ignore, true for day 2 only.
            const int recNo = store.db->insertAlert(
                oneTime(date, eight, gym, QStringLiteral("day %1").arg(day)), day == 2);
            EXPECT_EQ(recNo, day);
            // The check sees the insert just made in the same transaction, on each pass.
            EXPECT_TRUE(store.db->hasOneTimeAlert(gym, eight, date)) << day;
        }
        if (commit)
            transaction.commit();
    }
    const QList<OneTimeAlertRow> rows = store.db->allOneTimeAlerts();
    // Only the committed run's three rows remain; each row's RecNo equals its day.
    ASSERT_EQ(rows.size(), 3);
    for (const OneTimeAlertRow &row : rows) {
        EXPECT_EQ(row.AlertDate, QDate(2026, 12, row.RecNo));
        EXPECT_EQ(row.AlertTime, eight);
        EXPECT_EQ(row.AlertTitle, gym);
        EXPECT_EQ(row.AlertContent, QStringLiteral("day %1").arg(row.RecNo));
        EXPECT_EQ(row.Ignore, row.RecNo == 2);
    }
}

// The checks compare a stored title trimmed of every blank the editor trims from a typed
// one, a blank of several bytes included, and of nothing else; the editor's trim is the
// system's own, character for character.
TEST(AlertDb, TitleChecksTrimEveryBlankTheEditorTrims)
{
    TestStore store;
    const QString &blanks = UserText::blanks();
    // One alert per blank, on its own day, with the blank on both sides of the title.
    for (int i = 0; i < blanks.size(); ++i)
        store.addOneTime(QDate(2026, 1, 1).addDays(i).toString(Qt::ISODate),
                         QStringLiteral("08:00 AM"),
                         blanks.at(i) + QStringLiteral("Gym") + blanks.at(i));
    store.addOneTime(QStringLiteral("2027-01-01"), QStringLiteral("08:00 AM"),
                     QStringLiteral("\u200bGym")); // a zero-width space is no blank
    // Each padded title must match the plain "Gym" on its day.
    for (int i = 0; i < blanks.size(); ++i)
        EXPECT_TRUE(store.db->hasOneTimeAlert(QStringLiteral("Gym"), QStringLiteral("08:00 AM"),
                                              QDate(2026, 1, 1).addDays(i)))
            << int(blanks.at(i).unicode());
    EXPECT_FALSE(store.db->hasOneTimeAlert(QStringLiteral("Gym"), QStringLiteral("08:00 AM"),
                                           QDate(2027, 1, 1)));

    // Every BMP character except surrogates: UserText::trimmed must agree with QString::trimmed.
    // ASSERT stops at the first mismatch instead of reporting thousands.
    for (char32_t c = 0; c <= 0xffff; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString text = QChar(c) + QStringLiteral("Gym") + QChar(c);
        ASSERT_EQ(UserText::trimmed(text), text.trimmed()) << int(c);
    }
}

TEST(AlertDb, ReadOnlyCreatesNothingAndChangesNothing)
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("Data/Nudgery.mdb"));
    // The open fails, and the missing Data folder is not created.
    EXPECT_THROW(AlertDb db(missing, AlertDb::Access::ReadOnly), StoreError);
    EXPECT_EQ(modeOf(dir.filePath(QStringLiteral("Data"))), -1);

    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    const QByteArray before = bytesOf(store.path);
    AlertDb reader(store.path, AlertDb::Access::ReadOnly);
    EXPECT_EQ(reader.allOneTimeAlerts().size(), 1);
    // The failed save leaves the file's bytes as they were before the reader opened.
    EXPECT_THROW(reader.saveOneTimeAlert(oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"),
                                                 QStringLiteral("No"), {})),
                 StoreError);
    EXPECT_EQ(bytesOf(store.path), before);
}

TEST(AlertDb, AStoreInMemoryStartsEmptyWithTheDefaultHolidays)
{
    const auto db = AlertDb::inMemory();
    EXPECT_EQ(db->holidays().size(), AlertDb::defaultHolidays().size());
    EXPECT_TRUE(db->allOneTimeAlerts().isEmpty());
    EXPECT_TRUE(db->allRecurringAlerts().isEmpty());
    // An in-memory store has no path, so there is no file to lose.
    EXPECT_EQ(db->path(), QString());
    EXPECT_EQ(db->fileGoneReason(), QString());
}

// What another program commits shows in the data version; this connection's own saves
// do not.
TEST(AlertDb, TheDataVersionMovesWithOtherProgramsChanges)
{
    TestStore store;
    const qint64 start = store.db->dataVersion();
    store.db->saveOneTimeAlert(
        oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"), QStringLiteral("Own"), {}));
    // A save through this connection leaves dataVersion unchanged.
    EXPECT_EQ(store.db->dataVersion(), start);
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("From elsewhere"));
    // A commit through TestStore's own connection moves it, and reading again without further
    // changes gives the same value.
    const qint64 changed = store.db->dataVersion();
    EXPECT_NE(changed, start);
    EXPECT_EQ(store.db->dataVersion(), changed);
}

TEST(AlertDb, SeesItsFileGo)
{
    const struct {
        std::function<void(const QString &path)> happen;
        const char *says; // %1 the store, %2 its folder
    } cases[] = {
        {[](const QString &) {}, ""},
        {[](const QString &path) { QFile::remove(path); },
         "The alert store %1 was deleted while Chimewell was running."},
        {[](const QString &path) {
             // A new file is renamed onto the store's name, so the path exists but is another
             // file.
             writeFile(path + QStringLiteral(".other"), "other");
             QFile::remove(path);
             QFile::rename(path + QStringLiteral(".other"), path);
         },
         "The alert store %1 was replaced by another file while Chimewell was running."},
        {[](const QString &path) { QDir(QFileInfo(path).absolutePath()).removeRecursively(); },
         "The data folder %2 was removed while Chimewell was running, and the alert store %1 "
         "with it."},
    };
    for (const auto &c : cases) {
        TestStore store;
        c.happen(store.path);
        // Each case gives its own sentence; %1 is the store and %2 its folder.
        EXPECT_EQ(store.db->fileGoneReason(),
                  QString::fromLatin1(c.says)
                      .replace(QLatin1String("%1"), store.path)
                      .replace(QLatin1String("%2"), QFileInfo(store.path).absolutePath()));
    }
}

// A write never goes into a file that is no longer the store: on a store deleted it is
// refused; on one replaced, the file there is opened, and the write refused all the same,
// since what the user acted on was read from the old file. The next write lands in it.
TEST(AlertDb, AWriteNeverGoesIntoAFileThatIsNoLongerTheStore)
{
    const AlertRecord alert =
        oneTime(QDate(2026, 12, 1), QStringLiteral("08:00 AM"), QStringLiteral("Here"), {});
    {
        TestStore store;
        // The store's file is deleted while the AlertDb stays open on it.
        QFile::remove(store.path);
        try {
            store.db->saveOneTimeAlert(alert);
            ADD_FAILURE() << "wrote into a deleted store";
        } catch (const StoreError &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()),
                      QStringLiteral("The alert store %1 was deleted while Chimewell was running. "
                                     "Nothing was saved.")
                          .arg(store.path));
        }
        // The refused write did not create a new file at the path.
        EXPECT_EQ(modeOf(store.path), -1);
    }
    TestStore store;
    const QString other = store.dir.filePath(QStringLiteral("other.mdb"));
    {
        AlertDb made(other);
    }
    // rename puts the other store's file at the path in one step.
    ASSERT_EQ(std::rename(qPrintable(other), qPrintable(store.path)), 0);
    QSignalSpy changed(store.db.get(), &AlertDb::alertsChanged);
    try {
        store.db->saveOneTimeAlert(alert);
        ADD_FAILURE() << "wrote into a replaced store";
    } catch (const StoreError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("The alert store %1 was replaced by another file while "
                                 "Chimewell was running. Chimewell now shows the alerts of the "
                                 "file there; nothing was saved, so please do it again.")
                      .arg(store.path));
    }
    // The refused write switched to the file now there and emitted alertsChanged once, so views
    // refill from it.
    EXPECT_EQ(changed.size(), 1);
    // Having switched, the store no longer reports a lost file.
    EXPECT_EQ(store.db->fileGoneReason(), QString());
    store.db->saveOneTimeAlert(alert);
    // The next write lands in the new file, read back through a separate read-only open.
    EXPECT_EQ(AlertDb(store.path, AlertDb::Access::ReadOnly).allOneTimeAlerts().size(), 1);
}

} // namespace
