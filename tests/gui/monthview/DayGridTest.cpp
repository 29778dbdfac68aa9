#include "gui/monthview/DayGrid.h"
#include "gui/common/Twips.h"
#include "gui/monthview/DayList.h"
#include "gui/monthview/MonthGridLayout.h"

#include <QLabel>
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
    DayGrid grid(nullptr);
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

} // namespace
