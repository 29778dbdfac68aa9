#pragma once

#include "support/AskingMessageBoxes.h"
#include "support/FakeWindowOpener.h"
#include "support/TestStore.h"

#include "app/desktop/DesktopSession.h"
#include "gui/monthview/DayCellActions.h"
#include "gui/monthview/DayList.h"
#include "notify/FakeTrayService.h"

#include <QTest>
#include <gtest/gtest.h>

// The calendar window shown on 10 November 2026 (cell 9). The month begins on a Sunday, so
// cell 0 is its first day and cell d-1 its day d. One-time alerts: "09:30 Dentist" on the
// 1st (cell 0) and "12:30 Lunch" on the 5th (cell 4); a recurring "07:00 Weekly" every
// Monday from the 2nd (cells 1, 8, 15, 22, 29).
class NovemberWindow : public ::testing::Test
{
protected:
    NovemberWindow()
    {
        store.clock.set(moment(QDate(2026, 11, 10), QTime(9, 0)));
        store.addOneTime(QStringLiteral("2026-11-01"), QStringLiteral("09:30 AM"),
                         QStringLiteral("Dentist"), QStringLiteral("Bring the card"));
        store.addOneTime(QStringLiteral("2026-11-05"), QStringLiteral("12:30 PM"),
                         QStringLiteral("Lunch"), QStringLiteral("The corner table"));
        store.addRecurring({.date = QStringLiteral("2026-11-02"),
                            .time = QStringLiteral("07:00 AM"),
                            .endDate = QStringLiteral("2026-11-30"),
                            .endTime = QStringLiteral("07:00 AM"),
                            .frequency = 1,
                            .interval = 4,
                            .title = QStringLiteral("Weekly")});
        session.load();
        window.show();
    }
    ~NovemberWindow() override { window.hide(); }

    // A press and release of `button` on line `line` of a day cell, or on the empty part
    // below the lines when line is -1.
    void click(int cell, int line, Qt::MouseButton button = Qt::LeftButton)
    {
        DayList *list = window.lstDay(cell);
        const QPoint at = line < 0 ? QPoint(5, list->viewport()->height() - 5)
                                   : list->visualRect(list->model()->index(line, 0)).center();
        QTest::mousePress(list->viewport(), button, {}, at);
        QTest::mouseRelease(list->viewport(), button, {}, at);
    }
    bool selected(int cell) const { return !window.lstDay(cell)->selectedText().isEmpty(); }
    const AlertRecord &current() const { return window.dayCells().pickedAlert(); }

    TestStore store;
    AskingMessageBoxes boxes;
    SharedState state{*store.db, store.clock, boxes};
    FakeTrayService tray;
    FakeWindowOpener opener;
    DesktopSession session{state, tray, 7, opener, QStringLiteral(CHIMEWELL_SOURCE_IMAGES)};
    frmMonthView &window = session.window();
};
