#pragma once

#include "AlertFramePlacement.h"

#include <QRect>
#include <QSize>

// Where the calendar window's day cells and day names lie, in twips: 6 rows of 7 cells,
// Sunday first, each a date label above a list of alerts. The places are those of a window
// of its first size; a window of another size stretches them (Stretch).
namespace MonthGridLayout {

// The window's first size: it holds the whole grid, its sixth row included.
constexpr int windowWidth = 11820;
constexpr int windowHeight = 8775;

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

constexpr int toolbarHeight = 465;

// The layout in a window of another size: widths follow the window's width, and below the
// toolbar, heights follow its height. At the first size every place is the same pixel.
class Stretch
{
public:
    Stretch() = default;
    // The stretch that fills a window of this size, in pixels.
    static Stretch of(QSize window);

    // A place of the layout, in twips, stretched (still in twips).
    QRect twips(const QRect &place) const;
    QPoint twips(QPoint point) const { return twips(QRect(point, QSize())).topLeft(); }
    // A place of the layout, in twips, as pixels in the window.
    QRect px(const QRect &place) const;

    bool operator==(const Stretch &) const = default;

private:
    Stretch(double x, double y) : m_x(x), m_y(y) {}
    double m_x = 1;
    double m_y = 1;
};

// What the alert frame beside a cell is fitted to, in the window's stretched twips.
AlertFrameBounds alertFrameBounds(int cell, const Stretch &stretch = {});

} // namespace MonthGridLayout
