#include "gui/monthview/DayGrid.h"
#include "gui/common/Contrast.h"
#include "gui/common/ReadablePalette.h"
#include "gui/common/Tahoma.h"
#include "gui/common/Twips.h"
#include "gui/monthview/DayList.h"
#include "gui/monthview/MonthGridLayout.h"

#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

TEST(DayGrid, CellsSitWhereTheWindowsLayoutPutsThemAndReportTheirIndex)
{
    QWidget window;
    DayGrid grid(&window);
    for (int i = 0; i < MonthModel::cellCount; ++i)
        ASSERT_EQ(QRect(grid.lstDay(i)->mapTo(&window, QPoint(0, 0)), grid.lstDay(i)->size()),
                  px(MonthGridLayout::listBox(i)))
            << "cell " << i;

    MonthModel model;
    for (DayCellModel &cell : model.cells)
        cell.enabled = true;
    grid.paint(model);
    window.show();
    QSignalSpy pressed(&grid, &DayGrid::dayPressed);
    QSignalSpy released(&grid, &DayGrid::dayReleased);
    const struct {
        int cell;
        Qt::MouseButton button;
    } cases[] = {{0, Qt::LeftButton}, {9, Qt::RightButton}, {41, Qt::LeftButton}};
    for (const auto &c : cases) {
        QTest::mouseClick(grid.lstDay(c.cell)->viewport(), c.button, {}, QPoint(5, 5));
        ASSERT_EQ(pressed.size(), 1);
        EXPECT_EQ(pressed.takeFirst(), (QList<QVariant>{c.cell, QVariant::fromValue(c.button)}));
        ASSERT_EQ(released.size(), 1);
        EXPECT_EQ(released.takeFirst(), (QList<QVariant>{c.cell, QVariant::fromValue(c.button)}));
    }
}

TEST(DayGrid, AHolidaysNameShowsAsTypedOnTheDayAndInItsTooltip)
{
    QWidget window;
    DayGrid grid(&window);
    window.show();
    MonthModel model;
    for (const QString &name :
         {QStringLiteral("<b>Fair</b> & Market"), QStringLiteral("May Day")}) {
        SCOPED_TRACE(name.toStdString());
        model.cells[3].caption = name;
        model.cells[3].hover = name;
        grid.paint(model);
        QLabel *label = grid.lblDate(3);
        // As markup, the tags would take no room.
        EXPECT_GE(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(name));
        QTextDocument shown;
        if (Qt::mightBeRichText(label->toolTip()))
            shown.setHtml(label->toolTip());
        else
            shown.setPlainText(label->toolTip());
        EXPECT_EQ(shown.toPlainText(), name);
    }
}

// A hidden grid builds no list: it makes its cells and shows the last month it was given
// when it is shown, and paints at once while it is on the screen.
TEST(DayGrid, PaintsWhileShownAndAHiddenOneWhenShown)
{
    QWidget window;
    DayGrid grid(&window);
    MonthModel model;
    grid.paint(model);
    // A grid never shown has not made its cells.
    EXPECT_TRUE(grid.findChildren<QWidget *>().isEmpty());
    window.show();
    EXPECT_EQ(grid.findChildren<DayList *>().size(), MonthModel::cellCount);
    EXPECT_TRUE(grid.lstDay(41)->isVisible());
    window.hide();

    model.cells[3].enabled = true;
    model.cells[3].lines = QStringList{QStringLiteral("07:00 Walk")};
    grid.paint(model);
    model.cells[3].lines = QStringList{QStringLiteral("07:00 Walk"), QStringLiteral("08:00 Bus")};
    grid.paint(model);
    EXPECT_EQ(grid.lstDay(3)->count(), 0);
    EXPECT_FALSE(grid.lstDay(3)->isEnabled());

    window.show();
    EXPECT_EQ(grid.lstDay(3)->count(), 2);
    EXPECT_TRUE(grid.lstDay(3)->isEnabled());
    model.cells[3].lines = QStringList{QStringLiteral("08:00 Bus")};
    grid.paint(model);
    EXPECT_EQ(grid.lstDay(3)->count(), 1);

    window.hide();
    model.cells[3].lines = {};
    grid.paint(model);
    EXPECT_EQ(grid.lstDay(3)->count(), 1);
    window.show();
    EXPECT_EQ(grid.lstDay(3)->count(), 0);
}

// A holiday's caption (its first 17 characters, in 10 points) shows whole in its label,
// in a smaller font where the typeface is wide; a day's number keeps its size.
TEST(DayGrid, EveryLabelShowsItsWholeCaption)
{
    QWidget window;
    DayGrid grid(&window);
    window.show();
    MonthModel model;
    const QString captions[] = {QStringLiteral("Administrative As"),
                                QStringLiteral("Martin Luther Kin"), QStringLiteral("Earth Day")};
    for (size_t i = 0; i < std::size(captions); ++i) {
        model.cells[i].caption = captions[i];
        model.cells[i].fontPointSize = 10;
    }
    model.cells[5].caption = QStringLiteral("28");
    grid.paint(model);
    for (int i : {0, 1, 2, 5}) {
        const QLabel *label = grid.lblDate(i);
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()),
                  label->contentsRect().width())
            << label->text().toStdString();
    }
    EXPECT_EQ(grid.lblDate(5)->font().pointSizeF(), 12);
    EXPECT_TRUE(grid.lblDate(5)->font().bold());
}

// The day names stand out from their fills; every date label's caption lies clear of the
// list below it, the lowered labels of cells 4 and 11 with their descenders.
TEST(DayGrid, TextsCanBeRead)
{
    QWidget window;
    DayGrid grid(&window);
    window.show();
    int names = 0;
    for (const QLabel *label : grid.findChildren<QLabel *>()) {
        if (!label->text().endsWith(QLatin1String("day")))
            continue;
        ++names;
        const QPalette &colours = label->palette();
        EXPECT_GE(
            contrastRatio(colours.color(QPalette::WindowText), colours.color(QPalette::Window)),
            4.5)
            << label->text().toStdString();
    }
    EXPECT_EQ(names, 7);
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        const QLabel *label = grid.lblDate(i);
        const QRect text = label->contentsRect().translated(label->pos());
        EXPECT_FALSE(text.intersects(grid.lstDay(i)->geometry())) << "cell " << i;
        EXPECT_GE(text.height(), QFontMetrics(tahoma(10, true)).height()) << "cell " << i;
    }
}

// A month whose cell holds COUNT numbered lines, "00000 Water" on.
MonthModel dayOfLines(int cell, int count)
{
    MonthModel model;
    model.cells[size_t(cell)].enabled = true;
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines.append(QStringLiteral("%1 Water").arg(i, 5, 10, QLatin1Char('0')));
    model.cells[size_t(cell)].lines = lines;
    return model;
}

// A day with an alert every minute and more: every line reachable from the keyboard in
// order, the last one selected and clicked as the first.
TEST(DayGrid, ADayOfTenThousandLinesReachesItsFirstAndLastLine)
{
    QWidget window;
    DayGrid grid(&window);
    window.show();
    grid.paint(dayOfLines(10, 10000));
    DayList *list = grid.lstDay(10);
    ASSERT_EQ(list->count(), 10000);
    QSignalSpy released(&grid, &DayGrid::dayReleased);
    list->setFocus(Qt::TabFocusReason);

    struct Step {
        Qt::Key key;
        const char *selected;
    };
    for (const Step &step : {Step{Qt::Key_Home, "00000 Water"}, Step{Qt::Key_End, "09999 Water"},
                             Step{Qt::Key_Up, "09998 Water"}, Step{Qt::Key_Home, "00000 Water"},
                             Step{Qt::Key_Down, "00001 Water"}, Step{Qt::Key_PageDown, nullptr},
                             Step{Qt::Key_End, "09999 Water"}}) {
        QTest::keyClick(list, step.key);
        if (!step.selected)
            continue;
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(list->selectedText(), QLatin1String(step.selected));
        ASSERT_FALSE(released.isEmpty());
        EXPECT_EQ(released.takeLast(), (QVariantList{10, QVariant::fromValue(Qt::LeftButton)}));
        // The chosen line is on the screen, where a click on it lands.
        const QRect line = list->selectedLineRect();
        EXPECT_TRUE(list->viewport()->rect().contains(line.center())) << step.selected;
    }
    const QRect last = list->selectedLineRect();
    list->clearSelection();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, last.center());
    EXPECT_EQ(list->selectedText(), QLatin1String("09999 Water"));
}

// The scroll bar counts lines: dragged anywhere, a click lands on the line drawn under
// it; at its end the last line shows whole; a page down keeps the last line of the page
// in sight.
TEST(DayGrid, ADayListScrolledAnywhereHitsTheLineItDraws)
{
    QWidget window;
    DayGrid grid(&window);
    window.show();
    grid.paint(dayOfLines(3, 100000));
    QCoreApplication::processEvents(); // the list lays itself out once the events run
    DayList *list = grid.lstDay(3);
    QScrollBar *bar = list->verticalScrollBar();
    const int height = list->visualRect(list->model()->index(0, 0)).height();
    ASSERT_GT(height, 0);
    const int page = list->viewport()->height() / height;
    ASSERT_GT(page, 1);
    EXPECT_EQ(bar->maximum(), 100000 - page);

    for (int top : {0, 1, 54321, bar->maximum()}) {
        bar->setValue(top);
        const QModelIndex second = list->model()->index(top + 1, 0);
        const QRect drawn = list->visualRect(second);
        EXPECT_EQ(drawn.top(), height) << top;
        EXPECT_EQ(list->indexAt(drawn.center()), second) << top;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, drawn.center());
        EXPECT_EQ(list->selectedText(), second.data().toString()) << top;
    }
    const QRect last = list->visualRect(list->model()->index(99999, 0));
    EXPECT_TRUE(list->viewport()->rect().contains(last)) << "the last line shows whole";
    EXPECT_FALSE(list->indexAt(QPoint(1, last.bottom() + 1)).isValid()) << "nothing below it";

    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_EQ(list->currentIndex().row(), page - 1);
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(list->currentIndex().row(), 0);
}

// The colour in an area of a drawn list that stands furthest from a fill: the core of the
// text or the line drawn there, as the eye sees it against the fill.
double standingOut(const QImage &drawn, const QRect &area, const QColor &fill)
{
    double best = 1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, contrastRatio(drawn.pixelColor(x, y), fill));
    return best;
}

// Measured on the drawn cell, on the day fills a month has: the selected line's text
// stands out from the selection, and the outline of the line the keys are on from the
// day's fill and from the selection.
TEST(DayGrid, TheSelectedLineAndTheKeysOutlineCanBeSeen)
{
    QWidget window;
    window.setPalette(readablePalette(window.palette()));
    DayGrid grid(&window);
    window.show();
    window.activateWindow(); // where the keys are is drawn in the active window only
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    for (const CellColour fill : {CellColour::rgb(255, 255, 255), CellColour::rgb(255, 224, 192),
                                  CellColour::rgb(192, 255, 192),
                                  CellColour::system(CellColour::WindowBackground)}) {
        MonthModel model = dayOfLines(3, 3);
        model.cells[3].listBackground = fill;
        grid.paint(model);
        DayList *list = grid.lstDay(3);
        list->setFocus(Qt::TabFocusReason);
        QTest::keyClick(list, Qt::Key_Home);
        QTest::keyClick(list, Qt::Key_Return); // the first line selected, the keys on it
        // The keys on the second line, the first still selected.
        list->selectionModel()->setCurrentIndex(list->model()->index(1, 0),
                                                QItemSelectionModel::NoUpdate);
        ASSERT_EQ(list->currentIndex().row(), 1);
        ASSERT_EQ(list->selectedText(), QLatin1String("00000 Water"));
        const QImage drawn = list->viewport()->grab().toImage();
        const QRect selected = list->visualRect(list->model()->index(0, 0));
        const QRect keys = list->visualRect(list->model()->index(1, 0));
        const QColor dayFill = drawn.pixelColor(keys.right() - 3, keys.center().y());
        const QColor selection = drawn.pixelColor(selected.right() - 3, selected.center().y());
        SCOPED_TRACE(dayFill.name().toStdString() + " " + selection.name().toStdString());
        EXPECT_GE(standingOut(drawn, selected.adjusted(3, 1, -3, -1), selection), textContrast);
        const QColor outline = drawn.pixelColor(keys.left(), keys.center().y());
        EXPECT_GE(contrastRatio(outline, dayFill), markContrast);
        EXPECT_GE(contrastRatio(outline, selection), markContrast);

        // On the selected line, the outline stands out from the selection.
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                                QItemSelectionModel::NoUpdate);
        const QImage onSelected = list->viewport()->grab().toImage();
        const QColor ring = onSelected.pixelColor(selected.left() + 1, selected.center().y());
        EXPECT_GE(contrastRatio(ring, selection), markContrast);
    }
}

// Line by line down past the last line in view and back up past the first, the current
// line is always whole in view: the list follows it a line at a time.
TEST(DayGrid, TheCurrentLineStaysInViewLineByLine)
{
    QWidget window;
    DayGrid grid(&window);
    window.show();
    grid.paint(dayOfLines(3, 50));
    QCoreApplication::processEvents();
    DayList *list = grid.lstDay(3);
    const int height = list->visualRect(list->model()->index(0, 0)).height();
    ASSERT_GT(height, 0);
    const int page = list->viewport()->height() / height;
    ASSERT_GT(page, 1);
    list->setFocus(Qt::TabFocusReason);
    QTest::keyClick(list, Qt::Key_Home);
    const auto inView = [&] {
        return list->viewport()->rect().contains(list->visualRect(list->currentIndex()));
    };
    for (int row = 1; row <= 2 * page; ++row) {
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentIndex().row(), row);
        EXPECT_TRUE(inView()) << "down to line " << row << " of a page of " << page;
        EXPECT_EQ(list->verticalScrollBar()->value(), std::max(0, row - page + 1)) << row;
    }
    for (int row = 2 * page - 1; row >= 0; --row) {
        QTest::keyClick(list, Qt::Key_Up);
        ASSERT_EQ(list->currentIndex().row(), row);
        EXPECT_TRUE(inView()) << "up to line " << row;
    }
}

} // namespace
