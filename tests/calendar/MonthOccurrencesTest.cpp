#include "support/TestStore.h"

#include "ReferenceFill.h"
#include "calendar/AlertRows.h"
#include "calendar/MonthCalendar.h"
#include "store/DateText.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

QString describe(const clsAlert &a)
{
    return QStringLiteral("%1 %2 %3 \"%4\" \"%5\" %6 %7")
        .arg(a.RecNo)
        .arg(a.MultiAlert)
        .arg(a.AlertDate.toString(Qt::ISODate), a.AlertTime, a.AlertTitle)
        .arg(a.Ignore)
        .arg(a.Key);
}

// Every key of a dictionary, in order, with what its alert holds.
QStringList entries(const AlertDictionary &dictionary)
{
    QStringList out;
    for (const QString &key : dictionary.keys()) {
        const auto alert = dictionary.item(key);
        out.append(key + QStringLiteral(" -> ") +
                   (alert ? describe(*alert) : QStringLiteral("(nothing)")));
    }
    return out;
}

QString isoDate(QDate d)
{
    return d.toString(Qt::ISODate);
}

QString amPm(int minute)
{
    return DateText::hourMinuteAmPm(QTime(minute / 60, minute % 60));
}

// Recurring alerts of every unit, starting near month ends (the 29th to the 31st, Feb 29)
// and at midnight or a minute before it, a few sharing a title (or one differing in case),
// and one-time alerts on the same minutes: the month's fill must list, key and count what
// the plain fill does, which walks every rule step by step.
TEST(MonthOccurrences, AgreeWithThePlainFillOnGeneratedRules)
{
    const QDate months[] = {QDate(2028, 2, 1), QDate(2026, 12, 1), QDate(2027, 1, 1)};
    const QString titles[] = {QStringLiteral("Water"), QStringLiteral("water"),
                              QStringLiteral("Walk"), QStringLiteral("B call"),
                              QStringLiteral("a call")};
    const int counts[] = {1, 2, 5, 7, 13, 90};
    const int minutes[] = {0, 1, 30, 720, 1438, 1439};
    QRandomGenerator random(20261214);
    for (const QDate month : months) {
        TestStore store;
        // Today lies in December 2026; the fill of that month gathers today's alerts too.
        for (int n = 0; n < 36; ++n) {
            const int unit = 1 + n % 6;
            const QDate start =
                month.addDays(-1 - random.bounded(unit <= 2 ? 3 : (unit <= 4 ? 60 : 800)));
            const QDate end = month.addDays(random.bounded(3) == 0 ? 0 : 31 + random.bounded(40));
            store.addRecurring({.date = isoDate(start),
                                .time = amPm(minutes[random.bounded(int(std::size(minutes)))]),
                                .endDate = isoDate(end),
                                .endTime = amPm(minutes[random.bounded(int(std::size(minutes)))]),
                                .frequency = counts[random.bounded(int(std::size(counts)))],
                                .interval = unit,
                                .title = titles[random.bounded(int(std::size(titles)))]});
        }
        // Feb 29, the month's first and last day, the next month's first.
        const QDate leap(2028, 2, 29);
        store.addRecurring({.date = isoDate(leap),
                            .time = amPm(0),
                            .endDate = "2032-03-01",
                            .endTime = amPm(0),
                            .frequency = 1,
                            .interval = 6,
                            .title = "Leap"});
        store.addRecurring({.date = "2026-01-31",
                            .time = amPm(1439),
                            .endDate = "2030-01-01",
                            .endTime = amPm(0),
                            .frequency = 1,
                            .interval = 5,
                            .title = "Water"});
        const QDate last = month.addDays(month.daysInMonth() - 1);
        for (const QDate day : {month, last, last.addDays(1), QDate(2026, 12, 13)})
            for (int minute : {0, 1, 1439})
                store.addOneTime(isoDate(day), amPm(minute), titles[minute % 5]);

        store.state.DisplayedMonth.setFrom(month.month() == 12 ? QDate(2026, 12, 13) : month);
        MonthCalendar calendar(store.state);
        calendar.PopulateTheCalendar();

        FakeClock clock;
        FakeMessageBoxes boxes;
        SharedState plain(*store.db, clock, boxes);
        plain.DisplayedMonth = store.state.DisplayedMonth;
        const CellLines plainCells = referenceFill(plain);

        const std::string shown = month.toString(Qt::ISODate).toStdString();
        for (size_t i = 0; i < plainCells.size(); ++i) {
            const DayCellModel &cell = calendar.model().cells[i];
            ASSERT_EQ(cell.lines.toList(), plainCells[i]) << shown << " cell " << i;
            ASSERT_EQ(cell.lines.count(), plainCells[i].size());
            // A row read alone, as the day list reads it, is the row of the whole list.
            if (!plainCells[i].isEmpty()) {
                EXPECT_EQ(cell.lines.at(plainCells[i].size() - 1), plainCells[i].last());
            }
        }
        EXPECT_EQ(entries(store.state.MonthAlerts), entries(plain.MonthAlerts)) << shown;
        EXPECT_EQ(store.state.MonthAlerts.count(), plain.MonthAlerts.count()) << shown;
        EXPECT_EQ(entries(store.state.TodaysAlerts), entries(plain.TodaysAlerts)) << shown;
        EXPECT_EQ(store.state.TodaysAlerts.count(), plain.TodaysAlerts.count()) << shown;
    }
}

// Removing one occurrence by its key leaves it out of the day's lines, lookups and counts,
// whichever alert held it; removing the stored alert takes all of its occurrences.
TEST(MonthOccurrences, RemovalsReachARecurringAlertsOccurrences)
{
    const QDate day(2026, 12, 13);
    const auto everyMinute = [&](int recNo, const QString &title) {
        RecurringAlertRow row;
        row.RecNo = recNo;
        row.AlertDate = day;
        row.AlertTime = QStringLiteral("09:00 AM");
        row.AlertEndDate = day;
        row.AlertEndTime = QStringLiteral("09:03 AM");
        row.AlertFrequency = 1;
        row.AlertInterval = 1;
        row.AlertTitle = title;
        return std::make_shared<RecurringRowOccurrences>(row, *recurrenceOf(row), day, day);
    };
    AlertDictionary d;
    auto once = std::make_shared<clsAlert>();
    once->RecNo = 9;
    once->AlertDate = day;
    once->AlertTime = QStringLiteral("09:02 AM");
    once->AlertTitle = QStringLiteral("Water");
    ASSERT_TRUE(d.add(QStringLiteral("12/13/2026 09:02 AM Water"), once));
    d.addRecurring(everyMinute(1, QStringLiteral("Water")));
    d.addRecurring(everyMinute(2, QStringLiteral("Water"))); // every key already held
    d.addRecurring(everyMinute(3, QStringLiteral("walk")));
    const QStringList all{"09:00 walk", "09:00 Water", "09:01 walk", "09:01 Water",
                          "09:02 walk", "09:02 Water", "09:03 walk", "09:03 Water"};
    EXPECT_EQ(DayLines(d.day(day)).toList(), all);
    EXPECT_EQ(d.count(), 8);
    EXPECT_EQ(d.item(QStringLiteral("12/13/2026 09:02 AM Water")), once);
    EXPECT_EQ(d.item(QStringLiteral("12/13/2026 09:03 AM Water"))->RecNo, 1);
    EXPECT_FALSE(d.add(QStringLiteral("12/13/2026 09:03 AM Water"), once));

    const struct {
        QString key;
        QString goneLine;
    } removals[] = {
        {"12/13/2026 09:01 AM Water", "09:01 Water"}, // the first alert's
        {"12/13/2026 09:02 AM Water", "09:02 Water"}, // the one-time alert's, over a repeat's
        {"12/13/2026 09:03 AM walk", "09:03 walk"},
    };
    QStringList left = all;
    for (const auto &r : removals) {
        ASSERT_TRUE(d.remove(r.key)) << r.key.toStdString();
        left.removeOne(r.goneLine);
        EXPECT_EQ(DayLines(d.day(day)).toList(), left) << r.key.toStdString();
        EXPECT_EQ(d.count(), left.size());
        EXPECT_FALSE(d.contains(r.key));
        EXPECT_FALSE(d.keys().contains(r.key));
        EXPECT_FALSE(d.remove(r.key));
    }
    d.removeAlert(true, 1); // the second repeat now holds its minutes
    EXPECT_EQ(DayLines(d.day(day)).toList(), (QStringList{"09:00 walk", "09:00 Water", "09:01 walk",
                                                          "09:02 walk", "09:03 Water"}));
    EXPECT_EQ(d.item(QStringLiteral("12/13/2026 09:00 AM Water"))->RecNo, 2);
    d.removeAlert(true, 3);
    d.removeAlert(true, 2);
    EXPECT_EQ(d.count(), 0);
    EXPECT_TRUE(d.keys().isEmpty());
}

} // namespace
