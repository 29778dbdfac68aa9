#pragma once

#include "AlertFramePlacement.h"

#include <QRect>

// Where the calendar window's day cells and day names lie, in twips: 6 rows of 7 cells,
// Sunday first, each a date label above a list of alerts.
namespace MonthGridLayout {

constexpr int headerTop = 450; // the day names, the grid's top edge
constexpr int columnLefts[7] = {45, 1710, 3375, 5055, 6735, 8400, 10080};
constexpr int listTops[6] = {1035, 2385, 3735, 5085, 6435, 7695};
constexpr int labelTops[6] = {765, 2070, 3465, 4815, 6165, 7425};

inline QRect listBox(int cell)
{
    return QRect(columnLefts[cell % 7], listTops[cell / 7], 1635, 1035);
}

inline QRect dateLabel(int cell)
{
    // The labels of cells 4 and 11 sit a little lower than the rest of their rows.
    const int drop = cell == 4 || cell == 11 ? 45 : 0;
    return QRect(columnLefts[cell % 7] + 15, labelTops[cell / 7] + drop, 1590, 285);
}

inline QRect dayName(int column)
{
    return QRect(columnLefts[column], headerTop, column == 6 ? 1620 : 1665, 285);
}

// What the alert frame beside a cell is fitted to.
inline AlertFrameBounds alertFrameBounds(int cell)
{
    const QRect saturday = listBox(6);
    return {listBox(cell).topLeft(), listBox(0).left(), saturday.left(), saturday.width()};
}

constexpr int toolbarHeight = 465;

} // namespace MonthGridLayout
