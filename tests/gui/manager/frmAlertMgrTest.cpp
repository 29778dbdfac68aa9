/*
 * Tests the alert manager window against a store filled with alerts at a fixed clock, driving it
 * the way a user would. The fixture builds the store, a window opener that records what it opens,
 * and a callback that counts calendar refills, then builds the window over them. Its helpers read
 * the list's columns and headers, and send clicks to whatever widget is on top at a point. That
 * widget may be the view holding the first columns rather than the list under it. Message-box
 * answers are queued with store.boxes.expect before the action that shows the boxes, and the texts
 * shown are read back afterwards.
 */
#include "support/FakeWindowOpener.h"
#include "support/StoreHolder.h"
#include "support/TestStore.h"

#include "gui/common/PictureButton.h"
#include "gui/manager/AlertListView.h"
#include "gui/manager/OptionButton.h"
#include "gui/manager/frmAlertMgr.h"
#include "store/CurrentAlertRoutines.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Answer = MessageBoxes::Answer;

// The manager over a store of three one-time alerts and one recurring alert (every 2
// days), on 13 December 2026; "Old" ended before today.
class Manager : public ::testing::Test
{
protected:
    // The clock is set before any alert is added. This fixes "today" at 13 December 2026 09:00, so
    // "Old" (1 December) has expired, while the recurring alert, ending 31 January 2027, has not.
    Manager()
    {
        store.clock.set(moment(QDate(2026, 12, 13), QTime(9, 0)));
        store.addOneTime(QStringLiteral("2026-12-20"), QStringLiteral("09:00 AM"),
                         QStringLiteral("Alpha"), QStringLiteral("a"));
        store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                         QStringLiteral("Dentist"), QStringLiteral("Bring the card"));
        store.addOneTime(QStringLiteral("2026-12-01"), QStringLiteral("07:30 AM"),
                         QStringLiteral("Old"), QStringLiteral("o"));
        // Frequency 2 appears in the "Every" column as "2", and interval 3 appears in the hidden
        // last column as "3", with "Day(s)" as its Time Period text.
        store.addRecurring({.date = QStringLiteral("2026-12-01"),
                            .time = QStringLiteral("08:00 PM"),
                            .endDate = QStringLiteral("2027-01-31"),
                            .endTime = QStringLiteral("08:00 PM"),
                            .frequency = 2,
                            .interval = 3,
                            .title = QStringLiteral("Water")});
    }
    // Hidden in the destructor body, which runs before any member, the window included, is
    // destroyed.
    ~Manager() override { window.hide(); }

    // Shown and active, so that the keys reach it.
    void show()
    {
        // The window has to be active for QTest key clicks to reach the focused control. A fatal
        // failure of the wait ends only this helper, not the calling test.
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Reads the rows in the order they are shown, so after a header click the list reflects the
    // new sort.
    QStringList column(int c) const
    {
        QStringList texts;
        for (int i = 0; i < list()->topLevelItemCount(); ++i)
            texts.append(list()->topLevelItem(i)->text(c));
        return texts;
    }
    // Column 2 is "Title" in both the one-time and the recurring headers.
    QStringList titles() const { return column(2); }
    // Includes hidden columns, such as the recurring list's last one, whose header text is empty.
    QStringList headers() const
    {
        QStringList texts;
        for (int i = 0; i < list()->columnCount(); ++i)
            texts.append(list()->headerItem()->text(i));
        return texts;
    }
    int selectedRow() const { return list()->indexOfTopLevelItem(list()->currentItem()); }
    QString text() const { return window.txtContent()->toPlainText(); }
    AlertListView *list() const { return window.ListView1(); }
    static void release(QAbstractButton *button)
    {
        // A full press and release, 6 pixels in from the left edge and halfway down. This goes
        // through the button's mouse handling rather than a key or a setChecked call.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // What is on top at a point of the list: where a person's click lands.
    QWidget *topAt(QPoint inList) const { return list()->childAt(inList); }
    void clickAt(QPoint inList)
    {
        // The topmost child is the target. Over the first columns this is the frozen view's
        // viewport, not the list's own.
        QWidget *top = topAt(inList);
        ASSERT_NE(top, nullptr);
        // The point is remapped into the target's coordinates, because QTest takes the position
        // relative to the widget that receives the click.
        QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(list(), inList));
    }
    // A column's header where it is seen: the first columns' on the view that stays.
    QPoint headerPoint(int section) const
    {
        // Sections below frozenColumns are drawn by the frozen view's header. The list's own
        // header covers them there.
        QHeaderView *header = section < AlertListView::frozenColumns
                                  ? list()->frozenView()->header()
                                  : list()->header();
        // sectionViewportPosition already subtracts the horizontal scroll, so the point is 5
        // pixels into the section as it is currently seen, at mid height, in list coordinates.
        return header->mapTo(list(), QPoint(header->sectionViewportPosition(section) + 5,
                                            header->height() / 2));
    }
    // Scrolled sideways first where the column is out of sight, as a person would.
    void clickHeader(const QString &text)
    {
        const int section = int(headers().indexOf(text));
        // Scrolls so the column's left edge sits just right of the frozen view. The value
        // subtracts the frozen width from the section's position in the unscrolled header.
        if (section >= AlertListView::frozenColumns)
            list()->horizontalScrollBar()->setValue(list()->header()->sectionPosition(section) -
                                                    list()->frozenView()->width());
        clickAt(headerPoint(section));
    }
    QPoint cellPoint(int row, int column) const
    {
        // visualRect is in viewport coordinates. Mapping it to the list lets clickAt find the
        // widget on top there, which for column 0 is the frozen view.
        const QRect place = list()->visualRect(list()->model()->index(row, column));
        return list()->viewport()->mapTo(list(), place.center());
    }
    void clickRow(int row) { clickAt(cellPoint(row, 0)); }

    // Members are initialised in declaration order, so the store and the opener already exist when
    // the window is built over them.
    TestStore store;
    FakeWindowOpener opener;
    // Counts calls of the callback the window is given. Later tests compare it after a delete and
    // after closing.
    int calendarFills = 0;
    frmAlertMgr window{store.state, opener, [this] { ++calendarFills; },
                       QStringLiteral(CHIMEWELL_SOURCE_IMAGES)};
};

QString nameOf(QObject *object)
{
    // Returns an empty string when the object has no accessible interface.
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(Manager, OpensOnTheOneTimeAlertsLatestFirst)
{
    EXPECT_EQ(window.windowTitle(), QLatin1String("Alert Manager"));
    EXPECT_EQ(window.size(), QSize(547, 281));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
    // The list is still empty here because it is filled when the window is first shown.
    EXPECT_EQ(list()->topLevelItemCount(), 0); // filled when first shown
    window.show();
    EXPECT_EQ(headers(), (QStringList{"Set Date", "Set Time", "Title"}));
    EXPECT_EQ(list()->geometry(), QRect(36, 21, 472, 94));
    EXPECT_EQ(list()->columnWidth(0), 69);
    EXPECT_EQ(list()->columnWidth(2), 253);
    EXPECT_EQ(titles(), (QStringList{"Alpha", "Dentist", "Old"}));
    EXPECT_EQ(column(0), (QStringList{"12/20/2026", "12/15/2026", "12/01/2026"}));
    EXPECT_EQ(column(1), (QStringList{"09:00 AM", "08:05 PM", "07:30 AM"}));
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(text(), QLatin1String("a"));
    EXPECT_EQ(window.model().chosenAlert().AlertTitle, QLatin1String("Alpha"));
    EXPECT_TRUE(window.OpAlertType(0)->isChecked());
    EXPECT_TRUE(window.OpCleanUpAlerts(2)->isChecked());
    EXPECT_TRUE(window.txtContent()->isReadOnly());

    // The cleanup options' indexes do not follow their order on screen. Index 2 is "One Time
    // Alerts", 0 is "Recurring Alerts" and 1 is "Both".
    const struct {
        QObject *control;
        const char *name;
    } names[] = {{list(), "Alerts"},
                 {window.OpAlertType(0), "One Time Alerts"},
                 {window.OpAlertType(1), "Recurring Alerts"},
                 {window.imgDelete(), "Delete"},
                 {window.imgModify(), "Modify"},
                 {window.txtContent(), "Alert text"},
                 {window.cmdCleanup(), "Clear Expired"},
                 {window.OpCleanUpAlerts(2), "One Time Alerts"},
                 {window.OpCleanUpAlerts(0), "Recurring Alerts"},
                 {window.OpCleanUpAlerts(1), "Both"}};
    for (const auto &n : names)
        EXPECT_EQ(nameOf(n.control), QLatin1String(n.name));
    EXPECT_EQ(window.imgDelete()->toolTip(), QLatin1String("Delete"));
    EXPECT_EQ(window.imgModify()->toolTip(), QLatin1String("Modify"));
}

TEST_F(Manager, TheListFollowsTheOptionChosenByMouseOrKeys)
{
    show();
    // The arrow keys choose as a click does: the list shown is always the one chosen.
    window.OpAlertType(0)->setFocus();
    // Down on a radio-style option moves the check to the next one. The list is refilled at once,
    // without any mouse release.
    QTest::keyClick(window.OpAlertType(0), Qt::Key_Down);
    EXPECT_TRUE(window.OpAlertType(1)->isChecked());
    EXPECT_EQ(window.model().OpAlertType(), 1);
    EXPECT_EQ(titles(), QStringList{"Water"});
    QTest::keyClick(window.OpAlertType(1), Qt::Key_Up);
    EXPECT_EQ(titles(), (QStringList{"Alpha", "Dentist", "Old"}));

    // The recurring list adds end date, end time, Every, Time Period and a last column with an
    // empty header. That last column has width 0 and holds the unit's code.
    release(window.OpAlertType(1));
    EXPECT_EQ(headers(), (QStringList{"Set Date", "Set Time", "Title", "Alert End Date",
                                      "Alert End Time", "Every", "Time Period", ""}));
    EXPECT_EQ(titles(), QStringList{"Water"});
    EXPECT_EQ(column(5), QStringList{"2"});
    EXPECT_EQ(column(6), QStringList{"Day(s)"});
    EXPECT_EQ(list()->columnWidth(7), 0); // the unit's code, out of sight
    EXPECT_EQ(column(7), QStringList{"3"});
    // The "Every" column keeps the header's default section size.
    EXPECT_EQ(list()->columnWidth(5), list()->header()->defaultSectionSize());

    release(window.OpAlertType(0));
    EXPECT_EQ(headers(), (QStringList{"Set Date", "Set Time", "Title"}));
    EXPECT_EQ(selectedRow(), 0);
}

TEST_F(Manager, AHeaderClickSortsAndARowClickShowsItsAlert)
{
    window.show();
    // The initial sort is Set Date descending, so a click on a new column takes descending. A
    // second click on the same column flips it to ascending.
    clickHeader(QStringLiteral("Title")); // the direction in force: descending
    EXPECT_EQ(titles(), (QStringList{"Old", "Dentist", "Alpha"}));
    clickHeader(QStringLiteral("Title"));
    EXPECT_EQ(titles(), (QStringList{"Alpha", "Dentist", "Old"}));
    // The order in force is now ascending, so Set Time sorts ascending by time of day, not by
    // text. 07:30 AM (Old) comes before 09:00 AM (Alpha), which comes before 08:05 PM (Dentist).
    // As text, "08:05 PM" would come second.
    clickHeader(QStringLiteral("Set Time")); // by the time of day, ascending
    EXPECT_EQ(titles(), (QStringList{"Old", "Alpha", "Dentist"}));

    // After that sort, row 2 is Dentist.
    clickRow(2);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(text(), QLatin1String("Bring the card"));
    EXPECT_EQ(window.model().chosenAlert().AlertTitle, QLatin1String("Dentist"));
    // The chosen alert holds the time in 24-hour form, while the list shows "08:05 PM".
    EXPECT_EQ(window.model().chosenAlert().AlertTime, QLatin1String("20:05"));
    // The arrow keys choose a row too.
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(text(), QLatin1String("a"));
}

// The order in force is marked on its column; a sort keeps the alert chosen chosen.
TEST_F(Manager, TheSortIsShownAndKeepsTheChosenAlert)
{
    window.show();
    QHeaderView *frozenHeader = list()->frozenView()->header();
    // Checks that the frozen header mirrors the list's header. It shows the same section when that
    // section is frozen, -1 otherwise, and the same order. It returns the list header's section
    // and order.
    const auto indicator = [&] {
        EXPECT_EQ(frozenHeader->sortIndicatorSection(),
                  list()->header()->sortIndicatorSection() < AlertListView::frozenColumns
                      ? list()->header()->sortIndicatorSection()
                      : -1);
        EXPECT_EQ(frozenHeader->sortIndicatorOrder(), list()->header()->sortIndicatorOrder());
        return std::pair(list()->header()->sortIndicatorSection(),
                         list()->header()->sortIndicatorOrder());
    };
    EXPECT_TRUE(list()->header()->isSortIndicatorShown());
    EXPECT_EQ(indicator(), std::pair(0, Qt::DescendingOrder));
    clickRow(1);
    ASSERT_EQ(window.model().chosenAlert().AlertTitle, QLatin1String("Dentist"));

    // The steps run in sequence, each starting from the previous order. Title stays descending,
    // Set Time first takes descending, then a second Set Time click flips it to ascending. Dentist
    // stays current and chosen through every step.
    const struct {
        const char *header;
        QStringList titles;
        std::pair<int, Qt::SortOrder> indicator;
    } steps[] = {
        {"Title", {"Old", "Dentist", "Alpha"}, {2, Qt::DescendingOrder}},
        {"Set Time", {"Dentist", "Alpha", "Old"}, {1, Qt::DescendingOrder}},
        {"Set Time", {"Old", "Alpha", "Dentist"}, {1, Qt::AscendingOrder}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.header);
        clickHeader(QLatin1String(step.header));
        EXPECT_EQ(titles(), step.titles);
        EXPECT_EQ(indicator(), step.indicator);
        EXPECT_EQ(list()->currentItem()->text(2), QLatin1String("Dentist"));
        EXPECT_EQ(window.model().chosenAlert().AlertTitle, QLatin1String("Dentist"));
        EXPECT_EQ(text(), QLatin1String("Bring the card"));
    }

    // A column that sorts nothing marks none.
    release(window.OpAlertType(1));
    // The order in force is still ascending from the last step, so End Date at section 3 takes
    // ascending.
    clickHeader(QStringLiteral("Alert End Date"));
    EXPECT_EQ(indicator(), std::pair(3, Qt::AscendingOrder));
    clickHeader(QStringLiteral("Every"));
    EXPECT_EQ(indicator().first, -1);
}

// Scrolled sideways to the recurring list's last columns, the date, time and title stay
// in view, and a click on them chooses their row.
TEST_F(Manager, TheFirstColumnsStayInViewWhenScrolledSideways)
{
    // A second recurring alert, so row 1 exists. With Set Date descending, Bins (5 December) is
    // shown before Water (1 December).
    store.addRecurring({.date = QStringLiteral("2026-12-05"),
                        .time = QStringLiteral("07:00 AM"),
                        .endDate = QStringLiteral("2027-03-31"),
                        .endTime = QStringLiteral("07:00 AM"),
                        .frequency = 1,
                        .interval = 4,
                        .title = QStringLiteral("Bins")});
    show();
    release(window.OpAlertType(1));
    ASSERT_EQ(titles(), (QStringList{"Bins", "Water"}));
    QScrollBar *sideways = list()->horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0) << "the recurring list is wider than its view";
    QTreeView *frozen = list()->frozenView();
    // Tries the scrollbar at its start, its middle and its end.
    for (int at : {0, sideways->maximum() / 2, sideways->maximum()}) {
        SCOPED_TRACE(at);
        sideways->setValue(at);
        for (int column = 0; column < AlertListView::frozenColumns; ++column) {
            // The first columns' cells are drawn where they were before any scroll.
            const QRect cell = frozen->visualRect(frozen->model()->index(1, column));
            const QPoint centre = frozen->viewport()->mapTo(list(), cell.center());
            EXPECT_EQ(topAt(centre), frozen->viewport()) << column;
            EXPECT_EQ(frozen->indexAt(cell.center()).data().toString(),
                      list()->topLevelItem(1)->text(column));
            EXPECT_TRUE(list()->viewport()->rect().contains(
                list()->viewport()->mapFrom(list(), centre)));
            EXPECT_EQ(topAt(headerPoint(column)), frozen->header()->viewport()) << column;
        }
    }
    // The scrolled columns show beside them.
    const QRect endDate = list()->visualRect(list()->model()->index(0, 3));
    // visualRect's left is relative to the current scroll, so adding the scroll value gives the
    // column's absolute position. Subtracting the frozen width then brings End Date just right of
    // the frozen columns.
    sideways->setValue(endDate.left() + sideways->value() - frozen->width());
    const QPoint endDateCentre = cellPoint(0, 3);
    EXPECT_EQ(topAt(endDateCentre), list()->viewport());

    // A click on the frozen view's Title cell of row 1 must select that row in the list itself.
    clickAt(frozen->viewport()->mapTo(list(), frozen->visualRect(frozen->model()->index(1, 2)).center()));
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(window.model().chosenAlert().AlertTitle, QLatin1String("Water"));
    // The keys still go to the list.
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_EQ(window.model().chosenAlert().AlertTitle, QLatin1String("Bins"));
}

TEST_F(Manager, ModifyShowsTheSavedAlertSelected)
{
    // The editor's part: the user renames the alert and saves it.
    opener.editorStep = [this](AlertRecord alert) -> std::optional<AlertRecord> {
        CurrentAlertValues v;
        v.AlertTitle = QStringLiteral("Dentist moved");
        v.AlertTime = QStringLiteral("09:15 AM");
        v.AlertContent = QStringLiteral("Room 4");
        SetCurrentAlert(alert, false, v);
        SaveOneTimeAlert(store.state.db, alert);
        return alert;
    };
    window.show();
    clickRow(1);
    release(window.imgModify());
    // Exactly one window was opened, and it was the editor.
    EXPECT_EQ(opener.opened, QList<WindowOpener::Window>{WindowOpener::Window::Editor});
    EXPECT_EQ(titles(), (QStringList{"Alpha", "Dentist moved", "Old"}));
    // After the refill, the saved alert keeps its row and its content is shown.
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(text(), QLatin1String("Room 4"));
}

TEST_F(Manager, TheButtonsLookPressedUntilReleasedAndDeleteEmptiesTheLastRow)
{
    // Only Dentist is left, so deleting it empties the list.
    store.exec(QStringLiteral("DELETE FROM Alerts WHERE AlertTitle <> 'Dentist'"));
    window.show();
    ASSERT_EQ(titles(), QStringList{"Dentist"});

    PictureButton *button = window.imgDelete();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(button->isDown());
    const QImage pressed = button->grab().toImage();
    // While pressed, the button's left edge at y 10 is drawn in the WindowText colour. After the
    // release, that pixel differs from it.
    EXPECT_EQ(pressed.pixelColor(0, 10), button->palette().color(QPalette::WindowText));
    EXPECT_TRUE(store.boxes.shown.isEmpty()); // nothing happens on the press
    // Queued before the release, because the confirmation is shown during the release.
    store.boxes.expect(QStringLiteral("Confirm Delete"), Answer::Yes);
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(button->isDown());
    EXPECT_NE(button->grab().toImage().pixelColor(0, 10),
              button->palette().color(QPalette::WindowText));

    ASSERT_EQ(store.boxes.shown.size(), 1);
    // The question names the time in 12-hour form, then the title.
    EXPECT_EQ(store.boxes.shown[0].text, QLatin1String("Delete the 08:05 PM Dentist Alert?"));
    EXPECT_EQ(titles(), QStringList());
    EXPECT_EQ(text(), QString());
    EXPECT_TRUE(store.db->allOneTimeAlerts().isEmpty());
    EXPECT_GE(calendarFills, 1);
}

// Another program holds the store while the window is open: each action the user takes is
// told in a box of its own, naming what did not happen, however often it fails; the list
// stays as it was. Once the store is free, Delete works.
TEST_F(Manager, EveryActionThatFailsIsToldInABoxOfItsOwn)
{
    window.show();
    ASSERT_EQ(titles(), (QStringList{"Alpha", "Dentist", "Old"}));
    // A 50 ms busy timeout makes each attempt on the held store fail quickly instead of waiting.
    store.db->setBusyTimeout(50);
    auto holder = std::make_unique<StoreHolder>(store.path);
    clickRow(1);
    // Each pass shows three boxes: the confirmation, the delete failure, and the failure of the
    // refill triggered by the header click. Two passes give the six counted below.
    for (int attempt = 0; attempt < 2; ++attempt) {
        store.boxes.expect(QStringLiteral("Confirm Delete"), Answer::Yes);
        store.boxes.expect(QStringLiteral("Alert Not Deleted"));
        release(window.imgDelete());
        EXPECT_TRUE(store.boxes.shown.last().text.startsWith(
            QStringLiteral("The 08:05 PM Dentist Alert was not deleted: the alert store %1 is "
                           "in use by another program")
                .arg(store.path)));
        store.boxes.expect(QStringLiteral("Alert List Not Filled"));
        clickHeader(QStringLiteral("Title"));
        EXPECT_TRUE(store.boxes.shown.last().text.startsWith(
            QStringLiteral("The alert list was not filled: the alert store %1 is in use")
                .arg(store.path)));
    }
    EXPECT_EQ(store.boxes.shown.size(), 6);
    EXPECT_EQ(titles(), (QStringList{"Alpha", "Dentist", "Old"}));

    // Releasing the holder frees the store, and Dentist, still the chosen row, is deleted.
    holder.reset();
    store.boxes.expect(QStringLiteral("Confirm Delete"), Answer::Yes);
    release(window.imgDelete());
    EXPECT_EQ(titles(), (QStringList{"Alpha", "Old"}));
}

TEST_F(Manager, OnlyAMouseReleaseChoosesWhatClearExpiredRemoves)
{
    show();
    // "Both" chosen with the keys: still the one-time alerts.
    window.OpCleanUpAlerts(2)->setFocus();
    // Two Downs move the check from index 2 through 0 to 1 ("Both"). The question below still
    // names One Time Alerts, so the key moves did not change the choice.
    QTest::keyClick(window.OpCleanUpAlerts(2), Qt::Key_Down);
    QTest::keyClick(window.OpCleanUpAlerts(0), Qt::Key_Down);
    ASSERT_TRUE(window.OpCleanUpAlerts(1)->isChecked());
    store.boxes.expect(QStringLiteral("Alert Clean Up"), Answer::No);
    release(window.cmdCleanup());
    EXPECT_EQ(store.boxes.shown.last().text,
              QLatin1String("Delete One Time Alerts That Have Expired?"));

    // A mouse release on "Both" does change it. Boxes 1 and 2 are this question and its result.
    release(window.OpCleanUpAlerts(1));
    store.boxes.expect(QStringLiteral("Alert Clean Up"), Answer::Yes);
    store.boxes.expect(QStringLiteral("Maintenance Performed"));
    release(window.cmdCleanup());
    EXPECT_EQ(store.boxes.shown.at(1).text, QLatin1String("Delete Both Alerts That Have Expired?"));
    EXPECT_EQ(store.boxes.shown.at(2).text,
              QLatin1String("The Specified Expired Alerts Have Been Removed"));
    // Only "Old" has expired, because its date is before 13 December. The recurring alert ends in
    // 2027 and stays.
    EXPECT_EQ(titles(), (QStringList{"Alpha", "Dentist"})); // "Old" went, the list refilled
    EXPECT_EQ(store.db->allRecurringAlerts().size(), 1);    // ends next year: stays
}

TEST_F(Manager, ClosingGivesTheCalendarItsMonthBack)
{
    window.show();
    window.close();
    // Showing and then closing the window gives exactly one call of the calendar callback in all.
    EXPECT_EQ(calendarFills, 1);
}

} // namespace
