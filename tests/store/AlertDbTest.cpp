#include "support/TestStore.h"

#include "store/CurrentAlertRoutines.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

int modeOf(const QString &path)
{
    struct stat st {
    };
    ::stat(QFile::encodeName(path).constData(), &st);
    return int(st.st_mode & 0777);
}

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
    EXPECT_EQ(modeOf(store.path), 0600);
    EXPECT_EQ(modeOf(QFileInfo(store.path).absolutePath()), 0700);
    const QList<HolidayRow> rows = store.db->holidays();
    ASSERT_EQ(rows.size(), AlertDb::defaultHolidays().size());
    EXPECT_EQ(rows.first().HolidayName, QLatin1String("New Year's Day"));
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
    EXPECT_FALSE(QFile::exists(store.path + QStringLiteral(".new")));
}

TEST(AlertDb, AwkwardTextRoundTripsExactly)
{
    TestStore store;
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
    store.addRecurring(QStringLiteral("2025-01-01"), QStringLiteral("08:00 AM"),
                       QStringLiteral("2025-11-30"), QStringLiteral("08:00 AM"), 1, 1,
                       QStringLiteral("ended"));
    store.addRecurring(QStringLiteral("2025-01-01"), QStringLiteral("08:00 AM"),
                       QStringLiteral("2026-12-01"), QStringLiteral("08:00 AM"), 1, 3,
                       QStringLiteral("reaches"));
    store.addRecurring(QStringLiteral("2027-01-01"), QStringLiteral("08:00 AM"),
                       QStringLiteral("2027-12-01"), QStringLiteral("08:00 AM"), 1, 3,
                       QStringLiteral("later"));
    const auto rows = store.db->recurringAlertsReaching(QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("reaches"));
}

// Read through the end-date index, still in the order stored.
TEST(AlertDb, RecurringRowsComeInTheOrderStored)
{
    TestStore store;
    store.addRecurring(QStringLiteral("2026-01-01"), QStringLiteral("08:00 AM"),
                       QStringLiteral("2027-06-01"), QStringLiteral("08:00 AM"), 1, 3,
                       QStringLiteral("first, ends last"));
    store.addRecurring(QStringLiteral("2026-01-01"), QStringLiteral("08:00 AM"),
                       QStringLiteral("2026-12-10"), QStringLiteral("08:00 AM"), 1, 3,
                       QStringLiteral("second, ends first"));
    const auto rows = store.db->recurringAlertsReaching(QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].AlertTitle, QLatin1String("first, ends last"));
    EXPECT_LT(rows[0].RecNo, rows[1].RecNo);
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
    store.state.MonthAlerts.add(QStringLiteral("12/13/2026 08:05 PM Dentist"), alert);
    store.state.TodaysAlerts.add(QStringLiteral("12/13/2026 08:05 PM Dentist"), alert);

    store.state.CurrentAlert.RecNo = recNo;
    store.state.CurrentAlert.Key = QStringLiteral("12/13/2026 08:05 PM Dentist");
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
    QObject::connect(store.db.get(), &AlertDb::alertsChanged, [&] {
        store.state.MonthAlerts.clear();
        store.state.MonthAlerts.add(key, other);
    });
    store.state.CurrentAlert.RecNo = store.db->allOneTimeAlerts().first().RecNo;
    store.state.CurrentAlert.Key = key;
    DeleteCurrentAlert(store.state);
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
    EXPECT_EQ(store.state.MonthAlerts.item(key), other);
}

// What the store does with a file it did not make: names it, and leaves it as it was.
TEST(AlertDb, LeavesAForeignOrDamagedFileUntouched)
{
    const QByteArray damaged = QByteArray("SQLite format 3") + QByteArray(200, '\x7f');
    const QByteArray contents[] = {QByteArray("not a database at all\n"), damaged, QByteArray()};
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
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(path)) << e.what();
        }
        QFile again(path);
        ASSERT_TRUE(again.open(QIODevice::ReadOnly));
        EXPECT_EQ(again.readAll(), bytes);
    }
}

TEST(AlertDb, RefusesAnSqliteFileOfAnotherProgram)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Nudgery.mdb"));
    {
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
    EXPECT_THROW(AlertDb db(path), StoreError);
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), before);
}

TEST(AlertDb, AnExistingStoreKeepsItsOwnHolidays)
{
    TestStore store;
    store.exec(QStringLiteral("DELETE FROM Holidays"));
    store.exec(QStringLiteral("INSERT INTO Holidays VALUES('Founders Day', 3, 0, 9, NULL)"));
    store.db.reset();
    AlertDb reopened(store.path);
    const auto rows = reopened.holidays();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].HolidayName, QLatin1String("Founders Day"));
    EXPECT_EQ(rows[0].HolidayDayName, QString());
}

TEST(AlertDb, CreatesAMissingFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a/b/Nudgery.mdb"));
    AlertDb db(path);
    EXPECT_TRUE(QFile::exists(path));
}

} // namespace
