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
