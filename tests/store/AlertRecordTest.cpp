/*
 * Tests of SetCurrentAlert and loadCurrentAlert, the two routines that fill an AlertRecord, the
 * record the editor works on. filled() sets every value through SetCurrentAlert with reset on, and
 * the later tests start from that record. The tests check that typed values and values given as
 * text both land in their fields, and that Key is built from date, time and title. They also check
 * that a reset brings back the record's defaults, and that without a reset only the given fields
 * change. For loadCurrentAlert they check that an occurrence (clsAlert) or a stored recurring row
 * arrives as an existing row.
 */
#include "support/TestStore.h"

#include "store/AlertRecord.h"
#include "store/CurrentAlertRoutines.h"
#include "store/StoredAlertRows.h"
#include "store/clsAlert.h"

#include <gtest/gtest.h>

namespace {

// Every field of CurrentAlertValues is set, some typed and some as text, and reset is on. Tests
// that start from this record can therefore see any field that a later call fails to overwrite.
AlertRecord filled()
{
    AlertRecord r;
    CurrentAlertValues v;
    v.ModifyMode = qint64(1);
    v.AlertMonth = qint64(12);
    v.AlertYear = qint64(2004);
    v.AlertDate = QDate(2004, 12, 25);
    // The end date is given as unpadded text and is read into a date: "1/5/2005" becomes
    // QDate(2005, 1, 5), as the next test checks.
    v.AlertEndDate = QStringLiteral("1/5/2005");
    v.AlertTime = QStringLiteral("08:05 PM");
    v.AlertEndTime = QStringLiteral("09:00:00 PM");
    v.AlertTitle = QStringLiteral("Dentist");
    v.AlertContent = QStringLiteral("Bring the card");
    v.AlertInterval = QStringLiteral("3");
    v.AlertFrequency = qint64(2);
    v.RecNo = qint64(42);
    v.MultiAlert = true;
    SetCurrentAlert(r, true, v);
    return r;
}

TEST(SetCurrentAlert, TakesGivenValuesAndBuildsTheKey)
{
    const AlertRecord r = filled();
    EXPECT_EQ(r.ModifyMode, 1);
    EXPECT_EQ(r.AlertMonth, 12);
    EXPECT_EQ(r.AlertYear, 2004);
    EXPECT_EQ(r.AlertDate, QDate(2004, 12, 25));
    EXPECT_EQ(r.AlertEndDate, QDate(2005, 1, 5));
    EXPECT_EQ(r.AlertEndTime, QLatin1String("09:00:00 PM"));
    EXPECT_EQ(r.AlertInterval, 3);
    EXPECT_EQ(r.AlertFrequency, 2);
    EXPECT_EQ(r.RecNo, 42);
    EXPECT_TRUE(r.MultiAlert);
    // The key is the padded date, the time as given and the title, joined by spaces: 12/25/2004,
    // then 08:05 PM, then Dentist.
    EXPECT_EQ(r.Key, QLatin1String("12/25/2004 08:05 PM Dentist"));
}

TEST(SetCurrentAlert, ADateGivenAsTextGoesIntoTheKeyUnchanged)
{
    AlertRecord r;
    CurrentAlertValues v;
    // A date given as text is stored as a QDate, but the key keeps the text as it was given
    // ("01/05/2005"), not a re-formatted date.
    v.AlertDate = QStringLiteral("01/05/2005");
    v.AlertTime = QStringLiteral("08:05 PM");
    v.AlertTitle = QStringLiteral("Dentist");
    SetCurrentAlert(r, true, v);
    EXPECT_EQ(r.AlertDate, QDate(2005, 1, 5));
    EXPECT_EQ(r.Key, QLatin1String("01/05/2005 08:05 PM Dentist"));
}

TEST(SetCurrentAlert, ResetGivesDefaultsAndEmptiesTheKey)
{
    // Starting from a full record, a reset that gives only a date must clear every other field
    // back to its default; the key comes out empty here.
    AlertRecord r = filled();
    CurrentAlertValues v;
    v.AlertDate = QDate(2026, 12, 13);
    SetCurrentAlert(r, true, v);
    const AlertRecord defaults;
    EXPECT_EQ(r.AlertDate, QDate(2026, 12, 13));
    EXPECT_EQ(r.Key, QString());
    EXPECT_EQ(r.RecNo, 0);
    EXPECT_EQ(r.ModifyMode, 0);
    EXPECT_FALSE(r.MultiAlert);
    EXPECT_EQ(r.AlertEndDate, zeroDate());
    EXPECT_EQ(r.AlertTime, QLatin1String("12:00:00 AM"));
    EXPECT_EQ(r.AlertInterval, 1);
    EXPECT_EQ(r.AlertTitle, QString());
}

TEST(SetCurrentAlert, WithoutResetOnlyTheGivenFieldsChange)
{
    AlertRecord r = filled();
    // A copy taken before the call, so the fields that were not given can be compared afterward.
    const AlertRecord before = r;
    CurrentAlertValues v;
    v.ModifyMode = qint64(0);
    v.MultiAlert = false;
    SetCurrentAlert(r, false, v);
    EXPECT_EQ(r.ModifyMode, 0);
    EXPECT_FALSE(r.MultiAlert);
    r.ModifyMode = before.ModifyMode;
    r.MultiAlert = before.MultiAlert;
    // No date, time or title was given, so the key keeps its old value.
    EXPECT_EQ(r.Key, before.Key);
    EXPECT_EQ(r.RecNo, before.RecNo);
    EXPECT_EQ(r.AlertDate, before.AlertDate);
    EXPECT_EQ(r.AlertEndDate, before.AlertEndDate);
    EXPECT_EQ(r.AlertTitle, before.AlertTitle);
    EXPECT_EQ(r.AlertContent, before.AlertContent);
    EXPECT_EQ(r.AlertFrequency, before.AlertFrequency);
    EXPECT_EQ(r.AlertInterval, before.AlertInterval);
}

// An occurrence of the month or of today made the current alert: the same fields whoever
// asks (a day cell, the due-alert timer), the end and repeat only for a recurring one.
TEST(loadCurrentAlert, TakesTheOccurrenceAsAnExistingRow)
{
    clsAlert oneTime;
    oneTime.AlertDate = QDate(2026, 12, 13);
    oneTime.AlertTime = QStringLiteral("08:05 PM");
    oneTime.AlertTitle = QStringLiteral("Dentist");
    oneTime.Content = QStringLiteral("Bring the card");
    oneTime.RecNo = 9;
    oneTime.AlertEndDate = QDate(2027, 1, 1); // not the current alert's business
    oneTime.AlertEndTime = QStringLiteral("09:00 PM");
    clsAlert recurring = oneTime;
    recurring.MultiAlert = true;

    // Starting from filled() means the end, interval and frequency it set must be replaced by the
    // defaults for a one-time occurrence, not left over.
    AlertRecord r = filled();
    loadCurrentAlert(r, oneTime);
    // ModifyMode 1 marks the record as an existing row, the same value filled() used.
    EXPECT_EQ(r.ModifyMode, 1);
    EXPECT_EQ(r.AlertMonth, 12);
    EXPECT_EQ(r.AlertYear, 2026);
    EXPECT_EQ(r.AlertDate, QDate(2026, 12, 13));
    EXPECT_EQ(r.AlertTime, QLatin1String("08:05 PM"));
    EXPECT_EQ(r.AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(r.AlertContent, QLatin1String("Bring the card"));
    EXPECT_EQ(r.RecNo, 9);
    EXPECT_FALSE(r.MultiAlert);
    EXPECT_EQ(r.Key, QLatin1String("12/13/2026 08:05 PM Dentist"));
    const AlertRecord defaults;
    EXPECT_EQ(r.AlertEndDate, defaults.AlertEndDate);
    EXPECT_EQ(r.AlertEndTime, defaults.AlertEndTime);
    EXPECT_EQ(r.AlertInterval, defaults.AlertInterval);
    EXPECT_EQ(r.AlertFrequency, defaults.AlertFrequency);

    // A recurring occurrence passes on the end and repeat it holds; the month's fill leaves
    // them empty.
    loadCurrentAlert(r, recurring);
    EXPECT_TRUE(r.MultiAlert);
    EXPECT_EQ(r.AlertEndDate, QDate(2027, 1, 1));
    EXPECT_EQ(r.AlertEndTime, QLatin1String("09:00 PM"));
    // The recurring copy never set an interval or a frequency, so both arrive as 0.
    EXPECT_EQ(r.AlertInterval, 0);
    EXPECT_EQ(r.AlertFrequency, 0);
    // An occurrence with no valid end date gives zeroDate() as the record's end date, while the
    // key stays the same.
    recurring.AlertEndDate = QDate();
    loadCurrentAlert(r, recurring);
    EXPECT_EQ(r.AlertEndDate, zeroDate());
    EXPECT_EQ(r.Key, QLatin1String("12/13/2026 08:05 PM Dentist"));
}

// A stored recurring alert reaches the editor's record whole, its end and its repeat
// included, however large its count: the repeat keeps one type from the row to the record.
TEST(loadCurrentAlert, TakesAStoredRecurringAlertWhole)
{
    TestStore store;
    store.addRecurring({.date = "2026-12-01",
                        .time = "07:00 AM",
                        .endDate = "2099-12-31",
                        .endTime = "07:00 AM",
                        .frequency = 40000,
                        .interval = 1,
                        .title = "Stretch"});
    AlertRecord r;
    // alertOf's result is dereferenced, so the test relies on the first stored recurring row
    // converting to a clsAlert.
    loadCurrentAlert(r, *alertOf(store.db->allRecurringAlerts().at(0)));
    EXPECT_TRUE(r.MultiAlert);
    EXPECT_EQ(r.AlertDate, QDate(2026, 12, 1));
    EXPECT_EQ(r.AlertEndDate, QDate(2099, 12, 31));
    EXPECT_EQ(r.AlertEndTime, QLatin1String("07:00 AM"));
    EXPECT_EQ(r.AlertFrequency, 40000);
    EXPECT_EQ(r.AlertInterval, 1);
    EXPECT_EQ(r.AlertTitle, QLatin1String("Stretch"));
}

} // namespace
