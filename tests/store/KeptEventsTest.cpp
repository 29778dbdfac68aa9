#include "support/TestStore.h"

#include "store/AlertRecord.h"
#include "store/KeptEvents.h"
#include "store/WriteTransaction.h"

// An alert's kept event: written and read back whole (UID and every byte of the text),
// found by its UID, kept when a later write brings no text, carried along when the alert
// changes kind, gone with the alert, and never kept for an alert that is not there.
TEST(KeptEvents, TheEventStaysWithItsAlert)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2027-03-03"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    KeptEvents kept(*store.db);
    const QByteArray text("BEGIN:VCALENDAR\r\nX-BYTES:\xff\xfe\x00 kept\r\nEND:VCALENDAR\r\n", 44);
    {
        WriteTransaction transaction(*store.db);
        kept.keep(false, 1, QStringLiteral("phone-1@example.org"), text);
        transaction.commit();
    }
    ASSERT_TRUE(kept.find(false, 1));
    EXPECT_EQ(kept.find(false, 1)->uid, QStringLiteral("phone-1@example.org"));
    EXPECT_EQ(kept.find(false, 1)->text, text);
    EXPECT_EQ(kept.alertOf(QStringLiteral("phone-1@example.org")), KeptEvents::keyOf(false, 1));
    EXPECT_EQ(kept.alertOf(QStringLiteral("phone-2@example.org")), std::nullopt);

    {
        WriteTransaction transaction(*store.db);
        kept.keep(false, 1, QStringLiteral("phone-1@example.org"), {});
        transaction.commit();
    }
    EXPECT_EQ(kept.find(false, 1)->text, text);

    AlertRecord recurring;
    recurring.MultiAlert = true;
    recurring.AlertDate = QDate(2027, 3, 3);
    recurring.AlertTime = QStringLiteral("08:05 PM");
    recurring.AlertEndDate = QDate(2027, 3, 9);
    recurring.AlertEndTime = QStringLiteral("08:05 PM");
    recurring.AlertTitle = QStringLiteral("Dentist");
    recurring.AlertFrequency = 1;
    recurring.AlertInterval = 3;
    store.db->replaceAlert(false, 1, recurring);
    EXPECT_EQ(kept.find(false, 1), std::nullopt);
    ASSERT_TRUE(kept.find(true, 1));
    EXPECT_EQ(kept.find(true, 1)->text, text);

    store.db->deleteAlert(true, 1);
    EXPECT_EQ(kept.uids(), (QHash<qint64, QString>{}));
    {
        WriteTransaction transaction(*store.db);
        kept.keep(true, 1, QStringLiteral("phone-1@example.org"), text);
        transaction.commit();
    }
    EXPECT_EQ(kept.uids(), (QHash<qint64, QString>{}));
}
