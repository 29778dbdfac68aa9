/*
 * Tests the walk that lists a recurring rule's moments within a span of days, for rules given as
 * start, end, unit and count. The tests check that month and year steps clamp to short months and
 * then return to the start day, and that the end minute is inclusive. They also check that rules
 * with an out-of-range unit or count give nothing. Finally, generated rules must match the
 * step-by-step reference walk month by month.
 */
#include "calendar/RecurrenceWalk.h"
#include "ReferenceWalk.h"
#include "store/DateText.h"
#include "store/Moment.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Seconds are kept so that moments differing only in seconds compare as different texts.
QStringList texts(const QList<QDateTime> &moments)
{
    QStringList out;
    for (const QDateTime &m : moments)
        out.append(DateText::format(m, QStringLiteral("MM/DD/YYYY HH:NN:SS")));
    return out;
}

// Covers the whole month, e.g. 1 to 28 February 2005.
QStringList inMonth(const RecurrenceRule &rule, int year, int month)
{
    const QDate first(year, month, 1);
    return texts(occurrencesBetween(rule, first, first.addDays(first.daysInMonth() - 1)));
}

TEST(RecurrenceWalk, MonthlyAndYearlyReturnToTheirStartDay)
{
    // Each step returns to the 31st where the month has one and clamps otherwise, so April gives
    // the 30th rather than the 28th carried from February.
    const RecurrenceRule monthly{moment(QDate(2005, 1, 31), QTime(7, 0)),
                                 moment(QDate(2005, 12, 31), QTime(7, 0)), 5, 1};
    const QStringList expected[] = {{"01/31/2005 07:00:00"},
                                    {"02/28/2005 07:00:00"},
                                    {"03/31/2005 07:00:00"},
                                    {"04/30/2005 07:00:00"},
                                    {"05/31/2005 07:00:00"}};
    for (int month = 1; month <= 5; ++month)
        EXPECT_EQ(inMonth(monthly, 2005, month), expected[month - 1]);

    const RecurrenceRule yearly{moment(QDate(2004, 2, 29), QTime(9, 0)), moment(QDate(2010, 1, 1)),
                                6, 1};
    EXPECT_EQ(inMonth(yearly, 2005, 2), QStringList{"02/28/2005 09:00:00"});
    EXPECT_EQ(inMonth(yearly, 2007, 2), QStringList{"02/28/2007 09:00:00"});
    EXPECT_EQ(inMonth(yearly, 2008, 2), QStringList{"02/29/2008 09:00:00"});
    EXPECT_EQ(inMonth(yearly, 2008, 3), QStringList{});
}

TEST(RecurrenceWalk, TheEndMinuteIsIncludedAndNothingAfterIt)
{
    const QDate day(2026, 12, 13);
    const struct {
        QTime end;
        int count;
    } cases[] = {
        {QTime(10, 45), 4}, {QTime(10, 45, 59), 4}, {QTime(10, 44, 59), 3}, {QTime(9, 0), 0}};
    for (const auto &c : cases) {
        // With count 15 from 10:00:30, occurrences fall at 10:00:30, 10:15:30, 10:30:30 and
        // 10:45:30. An end of 10:45 still admits the last one because the whole end minute counts,
        // while 10:44:59 stops at three.
        const RecurrenceRule every15{moment(day, QTime(10, 0, 30)), moment(day, c.end), 1, 15};
        EXPECT_EQ(occurrencesBetween(every15, day, day).size(), c.count)
            << c.end.toString().toStdString();
    }
    // Ended before the month: nothing in it.
    const RecurrenceRule ended{moment(QDate(2025, 1, 1)),
                               moment(QDate(2026, 11, 30), QTime(23, 59)), 1, 1};
    EXPECT_TRUE(inMonth(ended, 2026, 12).isEmpty());
}

TEST(RecurrenceWalk, RulesThatWouldNeverEndAreNotWalked)
{
    const QDateTime start = moment(QDate(2026, 12, 1));
    const QDateTime end = moment(QDate(2026, 12, 31));
    // Units 0 and 7 and counts of 0 or below give an empty result instead of being walked.
    EXPECT_TRUE(inMonth({start, end, 3, 0}, 2026, 12).isEmpty());
    EXPECT_TRUE(inMonth({start, end, 3, -1}, 2026, 12).isEmpty());
    EXPECT_TRUE(inMonth({start, end, 7, 1}, 2026, 12).isEmpty());
    EXPECT_TRUE(inMonth({start, end, 0, 1}, 2026, 12).isEmpty());
    // A huge count gives the first occurrence only.
    EXPECT_EQ(inMonth({start, end, 5, 2'000'000'000}, 2026, 12),
              QStringList{"12/01/2026 00:00:00"});
    // Even a count far beyond the 32-bit range jumps past the month's end in one step, leaving
    // only 1 December.
    EXPECT_EQ(inMonth({start, end, 1, 4'000'000'000'000'000'000}, 2026, 12),
              QStringList{"12/01/2026 00:00:00"});
}

// The jumping walk must meet exactly the occurrences of the plain walk, in every month a
// rule can touch, for every unit, count, start day and time.
TEST(RecurrenceWalk, AgreesWithThePlainWalk)
{
    // The fixed seed makes every run generate the same rules, so a failure repeats.
    QRandomGenerator random(20261213);
    const int counts[] = {1, 2, 3, 5, 7, 13, 15, 45, 90};
    for (int n = 0; n < 600; ++n) {
        const int unit = 1 + n % 6;
        const int count = counts[random.bounded(int(std::size(counts)))];
        const QDate startDay = QDate(2003, 1, 1).addDays(random.bounded(3 * 365));
        const QDateTime start =
            moment(startDay, QTime(random.bounded(24), random.bounded(60), random.bounded(2) * 30));
        const int spanDays[] = {0, 0, 3, 40, 400, 3000, 6000};
        // The end lies up to spanDays[unit] days plus an hour past the start, with random seconds.
        const QDateTime end = start.addSecs(
            qint64(random.bounded(spanDays[unit] * 1440 + 60)) * 60 + random.bounded(60));
        const RecurrenceRule rule{start, end, unit, count};
        // Months run from the start's month to one past the end's month. Units above 3 step by
        // five months to keep long spans short.
        for (QDate month(startDay.year(), startDay.month(), 1); month <= end.date().addMonths(1);
             month = month.addMonths(unit <= 3 ? 1 : 5)) {
            const QDate last = month.addDays(month.daysInMonth() - 1);
            ASSERT_EQ(texts(occurrencesBetween(rule, month, last)),
                      texts(referenceOccurrencesBetween(rule, month, last)))
                << "unit " << unit << " count " << count << " from "
                << DateText::generalDateText(start).toStdString() << " to "
                << DateText::generalDateText(end).toStdString() << " in "
                << DateText::dateText(month).toStdString();
        }
    }
}

} // namespace
