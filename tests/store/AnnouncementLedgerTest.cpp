#include "support/TestStore.h"

#include "store/AnnouncementLedger.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(const char *text)
{
    return AnnouncementLedger::readMinute(QString::fromLatin1(text));
}

} // namespace

// What was told is kept by occurrence, across a reopen (a restart), for a week: the
// occurrences of the same alert in other minutes, or of the other kind's row with the same
// RecNo, stay untold; telling one again changes nothing; a telling prunes what is older.
TEST(AnnouncementLedger, KeepsWhatWasToldForAWeek)
{
    TestStore store;
    const Occurrence dentist{false, 1, at("2027-03-03T10:30")};
    const Occurrence daily{true, 1, at("2027-03-03T23:59")};
    AnnouncementLedger(*store.db).recordAnnounced({dentist, daily, dentist},
                                                  at("2027-03-04T00:00"));
    store.db.reset();
    store.db = std::make_unique<AlertDb>(store.path);
    AnnouncementLedger ledger(*store.db);
    EXPECT_EQ(ledger.announcedBetween(at("2027-03-03T00:00"), at("2027-03-03T23:59")),
              (QSet<QString>{"0|1|2027-03-03T10:30", "1|1|2027-03-03T23:59"}));
    EXPECT_EQ(ledger.announcedBetween(at("2027-03-03T10:31"), at("2027-03-03T23:58")),
              QSet<QString>());

    const Occurrence later{false, 2, at("2027-03-10T10:30")};
    ledger.recordAnnounced({later}, at("2027-03-10T10:31"));
    EXPECT_EQ(ledger.announcedBetween(at("2027-01-01T00:00"), at("2027-12-31T23:59")),
              (QSet<QString>{"1|1|2027-03-03T23:59", "0|2|2027-03-10T10:30"}));
}

// A snooze holds while its alert is as it was; a change of any column or a delete drops
// it; telling its occurrence ends it.
TEST(AnnouncementLedger, SnoozesHoldOnlyForTheAlertAsItWas)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("10:30 AM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("11:00 PM"),
                     QStringLiteral("Call"));
    store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("11:30 PM"),
                     QStringLiteral("Gone"));
    AnnouncementLedger ledger(*store.db);
    const Occurrence dentist{false, 1, at("2027-03-03T10:30")};
    const Occurrence call{false, 2, at("2027-03-03T23:00")};
    const Occurrence gone{false, 3, at("2027-03-03T23:30")};
    EXPECT_TRUE(ledger.snooze(dentist, at("2027-03-03T10:40")));
    EXPECT_TRUE(ledger.snooze(call, at("2027-03-04T00:00")));
    EXPECT_TRUE(ledger.snooze(gone, at("2027-03-04T23:30")));
    EXPECT_FALSE(ledger.snooze({false, 9, at("2027-03-03T10:30")}, at("2027-03-03T10:40")));
    EXPECT_FALSE(ledger.snooze({true, 1, at("2027-03-03T10:30")}, at("2027-03-03T10:40")));
    ASSERT_EQ(ledger.snoozes().size(), 3);
    EXPECT_EQ(ledger.snoozes().at(1).until, at("2027-03-04T00:00"));

    store.exec(QStringLiteral("UPDATE Alerts SET AlertContent = 'moved' WHERE RecNo = 1"));
    store.exec(QStringLiteral("DELETE FROM Alerts WHERE RecNo = 3"));
    ASSERT_EQ(ledger.snoozes().size(), 1);
    EXPECT_EQ(ledger.snoozes().first().occurrence, call);
    ledger.dropStaleSnoozes();
    store.exec(QStringLiteral("UPDATE Alerts SET AlertContent = NULL WHERE RecNo = 1"));
    EXPECT_EQ(ledger.snoozes().size(), 1); // the dropped one does not come back

    ledger.recordAnnounced({call}, at("2027-03-04T00:00"));
    EXPECT_TRUE(ledger.snoozes().isEmpty());
}

// A store of an older version, opened read-only, has nothing told and nothing snoozed.
TEST(AnnouncementLedger, AnOlderStoreReadsAsEmpty)
{
    TestStore store;
    AnnouncementLedger(*store.db).recordAnnounced({{false, 1, at("2027-03-03T10:30")}},
                                                  at("2027-03-03T10:30"));
    store.db.reset();
    TestStore::takeBackTo(store.path, 3);
    AlertDb reader(store.path, AlertDb::Access::ReadOnly);
    AnnouncementLedger ledger(reader);
    EXPECT_FALSE(ledger.since().isValid());
    EXPECT_TRUE(ledger.announcedBetween(at("2027-01-01T00:00"), at("2027-12-31T00:00")).isEmpty());
    EXPECT_TRUE(ledger.snoozes().isEmpty());
}

// A snooze is of the alert as it was: any change of what its announcement shows or when it
// falls due drops it, a rename of a one-time alert as much as a move; a write that changes
// nothing keeps it.
TEST(AnnouncementLedger, AnyChangeOfTheAlertDropsItsSnooze)
{
    struct Case {
        bool multiAlert;
        const char *change;
        bool kept;
    };
    for (const Case &c : {
             Case{false, "AlertTitle = 'Dentist at 10'", false},
             Case{false, "AlertTitle = 'Dentist'", true},
             Case{false, "AlertDate = '2027-03-04'", false},
             Case{false, "AlertTime = '10:31 AM'", false},
             Case{false, "\"Ignore\" = 1", false},
             Case{true, "AlertTitle = 'Daily at 10'", false},
             Case{true, "AlertEndDate = '2027-04-01'", false},
             Case{true, "AlertInterval = 5", false},
             Case{true, "AlertFrequency = 2", false},
         }) {
        SCOPED_TRACE(c.change);
        TestStore store;
        if (c.multiAlert)
            store.addRecurring({.date = QStringLiteral("2027-03-01"),
                                .time = QStringLiteral("10:30 AM"),
                                .endDate = QStringLiteral("2027-03-31"),
                                .endTime = QStringLiteral("10:30 AM"),
                                .frequency = 1,
                                .interval = 4,
                                .title = QStringLiteral("Daily")});
        else
            store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("10:30 AM"),
                             QStringLiteral("Dentist"));
        AnnouncementLedger ledger(*store.db);
        ASSERT_TRUE(
            ledger.snooze({c.multiAlert, 1, at("2027-03-03T10:30")}, at("2027-03-03T10:40")));
        store.exec(QStringLiteral("UPDATE %1 SET %2 WHERE RecNo = 1")
                       .arg(c.multiAlert ? "MultiAlerts" : "Alerts", c.change));
        EXPECT_EQ(ledger.snoozes().size(), c.kept ? 1 : 0);
    }
}

// Telling an occurrence ends its snoozes that have come back by then, not one chosen while
// it waited its turn to be shown; a snooze due more than a week back is forgotten.
TEST(AnnouncementLedger, TellingEndsOnlyTheSnoozesDueByThen)
{
    TestStore store;
    for (const char *date : {"2027-03-03", "2027-02-20", "2027-02-20"})
        store.addOneTime(QString::fromLatin1(date), QStringLiteral("10:30 AM"),
                         QStringLiteral("Dentist"));
    AnnouncementLedger ledger(*store.db);
    const Occurrence dentist{false, 1, at("2027-03-03T10:30")};
    ASSERT_TRUE(ledger.snooze(dentist, at("2027-03-03T10:40")));
    ASSERT_TRUE(ledger.snooze({false, 2, at("2027-02-20T10:30")}, at("2027-02-24T10:29")));
    ASSERT_TRUE(ledger.snooze({false, 3, at("2027-02-20T10:30")}, at("2027-02-24T10:30")));
    const auto untils = [&] {
        QStringList list;
        for (const Snooze &s : ledger.snoozes())
            list << AnnouncementLedger::minuteText(s.until);
        return list;
    };

    ledger.recordAnnounced({dentist}, QDateTime(QDate(2027, 3, 3), QTime(10, 30, 59), Qt::UTC));
    EXPECT_EQ(untils(), (QStringList{"2027-02-24T10:30", "2027-03-03T10:40"}));
    ledger.recordAnnounced({dentist}, at("2027-03-03T10:40"));
    EXPECT_TRUE(untils().isEmpty());
}
