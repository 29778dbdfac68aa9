#include "support/FakeClock.h"
#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "calendar/StoreWatch.h"
#include "notify/DueAlertTimer.h"
#include "store/AnnouncementLedger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

QDateTime todayAt(int h, int m)
{
    return moment(QDate(2026, 12, 13), QTime(h, m));
}

// A store at path as another copy left it: Standup at 10:31 (told in this program before
// the swap), Review at 10:34, and Told elsewhere at 10:34, which its own ledger has as told.
void makeOtherStore(const QString &path)
{
    {
        AlertDb db(path);
        AnnouncementLedger(db).recordAnnounced({}, todayAt(10, 0));
    }
    for (const auto &[time, title] : {std::pair{"10:31 AM", "Standup"},
                                      std::pair{"10:34 AM", "Review"},
                                      std::pair{"10:34 AM", "Told elsewhere"}})
        TestStore::execOn(path,
                          QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle) "
                                         "VALUES('2026-12-13', ?, ?)"),
                          {QString::fromLatin1(time), QString::fromLatin1(title)});
    TestStore::execOn(path, QStringLiteral("UPDATE Settings SET Value = '9999-12-31T23:59' "
                                           "WHERE Name = 'AnnouncedSince'"));
    AlertDb db(path);
    AnnouncementLedger(db).recordAnnounced({{false, 3, todayAt(10, 34)}}, todayAt(10, 34));
}

// The store's file replaced under the running program. From the next tick on, the file at
// the store's place is the store: the calendar and the tooltip show its alerts, they are
// announced in their minute, what its ledger has as told is not told again, and a write
// goes into it.
TEST(DueAlertsOnAStoreReplaced, TheFileAtTheStoresPlaceIsTheStore)
{
    const struct {
        const char *what;
        bool toldGone; // a tick found no store before it was put back
        std::function<void(const QString &path, const QString &other)> replace;
    } cases[] = {
        {"another file moved there", false,
         [](const QString &path, const QString &other) {
             std::rename(qPrintable(other), qPrintable(path));
         }},
        {"a restored copy", false,
         [](const QString &path, const QString &other) {
             QFile::remove(path);
             QFile::copy(other, path);
             QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
         }},
        {"deleted, then put back", true, {}},
    };
    for (const auto &c : cases) {
        TestStore store;
        store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                         QStringLiteral("Standup"));
        MonthCalendar calendar(store.state);
        StoreWatch watch(store.state, calendar);
        DueAlertTimer timer(store.state, [&] { return watch.refresh(); });
        QStringList announced;
        QObject::connect(&timer, &DueAlertTimer::announce,
                         [&](const Announcement &a) { announced.append(a.title); });
        const auto at = [&](int h, int m) {
            store.clock.set(todayAt(h, m));
            timer.tick();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        };
        store.clock.set(moment(QDate(2026, 12, 13), QTime(10, 30, 20)));
        timer.start();
        at(10, 31);
        ASSERT_EQ(announced, QStringList{"Standup"}) << c.what;

        const QString other = store.dir.filePath(QStringLiteral("other.mdb"));
        makeOtherStore(other);
        if (c.toldGone) {
            QFile::remove(store.path);
            store.boxes.expect(QStringLiteral("Chimewell Store Gone"));
            at(10, 32);
            QFile::rename(other, store.path);
        } else {
            c.replace(store.path, other);
        }
        at(10, 33);
        EXPECT_EQ(store.state.TodaysAlerts.keys(),
                  (QStringList{"12/13/2026 10:31 AM Standup", "12/13/2026 10:34 AM Review",
                               "12/13/2026 10:34 AM Told elsewhere"}))
            << c.what;
        EXPECT_EQ(calendar.model().tooltip, QLatin1String("You Have 3 Alerts Today")) << c.what;
        at(10, 34);
        EXPECT_EQ(announced, (QStringList{"Standup", "Review"})) << c.what;

        AlertRecord added;
        added.AlertDate = QDate(2026, 12, 14);
        added.AlertTime = QStringLiteral("09:00 AM");
        added.AlertTitle = QStringLiteral("Written here");
        store.db->saveOneTimeAlert(added);
        EXPECT_EQ(AlertDb(store.path, AlertDb::Access::ReadOnly).allOneTimeAlerts().size(), 4)
            << c.what;
    }
}

} // namespace
