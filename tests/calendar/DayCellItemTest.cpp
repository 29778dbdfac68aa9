/*
 * Checks that a line shown in a day cell, a 24-hour time followed by a title, leads back to the
 * key of the month alert it was made from and to a record of that alert. The first test adds one
 * alert straight into MonthAlerts. The second fills a whole month from a store and matches every
 * line against the month's keys.
 */
#include "support/TestStore.h"

#include "calendar/DayCellItem.h"
#include "calendar/MonthCalendar.h"

#include <gtest/gtest.h>

namespace {

TEST(DayCellItem, ALineLeadsBackToItsAlert)
{
    // dayCellItemKey joins the cell tag with the line's time turned back into the key's 12-hour
    // form: 09:30 becomes 09:30 AM and 14:05 becomes 02:05 PM. Everything after the time, digits
    // included, stays the title.
    EXPECT_EQ(dayCellItemKey(QStringLiteral("3/5/2026"), QStringLiteral("09:30 Dentist")),
              QLatin1String("3/5/2026 09:30 AM Dentist"));
    EXPECT_EQ(dayCellItemKey(QStringLiteral("3/5/2026"), QStringLiteral("14:05 Tea at 5")),
              QLatin1String("3/5/2026 02:05 PM Tea at 5"));

    TestStore store;
    auto alert = std::make_shared<clsAlert>();
    alert->AlertDate = QDate(2026, 3, 5);
    alert->AlertTime = QStringLiteral("09:30 AM");
    alert->AlertTitle = QStringLiteral("Dentist");
    alert->Content = QStringLiteral("x");
    alert->RecNo = 9;
    alert->MultiAlert = true;
    store.state.MonthAlerts.add(QStringLiteral("3/5/2026 09:30 AM Dentist"), alert);

    // A line one minute off builds a key that MonthAlerts does not hold, so no record comes back.
    EXPECT_FALSE(dayCellItem(store.state.MonthAlerts, QStringLiteral("3/5/2026"),
                             QStringLiteral("09:31 Dentist")));

    const auto found = dayCellItem(store.state.MonthAlerts, QStringLiteral("3/5/2026"),
                                   QStringLiteral("09:30 Dentist"));
    ASSERT_TRUE(found);
    const AlertRecord &current = *found;
    // The record copies the stored alert's fields under its own names, Content as AlertContent,
    // and carries the key the alert is filed under.
    EXPECT_EQ(current.ModifyMode, 1);
    EXPECT_EQ(current.RecNo, 9);
    EXPECT_TRUE(current.MultiAlert);
    EXPECT_EQ(current.AlertContent, QLatin1String("x"));
    EXPECT_EQ(current.Key, QLatin1String("3/5/2026 09:30 AM Dentist"));
}

// Every line of a filled month leads back to the alert it was made from, and the current
// alert found carries the very key the month files that alert under.
TEST(DayCellItem, EveryLineOfTheMonthGivesItsOwnKey)
{
    TestStore store;
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("09:30 AM"),
                     QStringLiteral("Tea at 5"));
    // The recurring start time has seconds, yet its lines must still map to the keys the fill made
    // for them.
    store.addRecurring({.date = QStringLiteral("2026-12-01"),
                        .time = QStringLiteral("07:00:30 AM"),
                        .endDate = QStringLiteral("2026-12-31"),
                        .endTime = QStringLiteral("07:00 AM"),
                        .frequency = 1,
                        .interval = 4,
                        .title = QStringLiteral("Weekly")});
    MonthCalendar calendar(store.state);
    store.state.DisplayedMonth.setFrom(QDate(2026, 12, 13));
    calendar.PopulateTheCalendar();

    QStringList keys;
    for (const DayCellModel &cell : calendar.model().cells) {
        for (const QString &line : cell.lines.toList()) {
            const auto found = dayCellItem(store.state.MonthAlerts, cell.tag, line);
            ASSERT_TRUE(found) << line.toStdString();
            keys.append(found->Key);
            const auto alert = store.state.MonthAlerts.item(found->Key);
            ASSERT_TRUE(alert) << found->Key.toStdString();
            EXPECT_EQ(alert->AlertTitle, found->AlertTitle);
        }
    }
    // Sorted and compared whole, the two lists show that each month alert is reached by exactly
    // one line and that no line resolves to a key outside the month.
    keys.sort();
    QStringList monthKeys = store.state.MonthAlerts.keys();
    monthKeys.sort();
    EXPECT_EQ(keys, monthKeys);
}

} // namespace
