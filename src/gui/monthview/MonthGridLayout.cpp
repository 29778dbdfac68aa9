/*
 * Turns a window's size into x and y scales, and stretches places given in twips by them.
 */
#include "MonthGridLayout.h"

#include "gui/common/Twips.h"

#include <cmath>

namespace MonthGridLayout {

Stretch Stretch::of(QSize window)
{
    // Widths scale with the whole window, but heights scale only below headerTop, so at the first
    // size both factors are 1.
    const int top = ::px(headerTop);
    return {window.width() / double(::px(windowWidth)),
            (window.height() - top) / double(::px(windowHeight) - top)};
}

QRect Stretch::twips(const QRect &place) const
{
    // Below the toolbar, heights stretch from the grid's top edge.
    const auto x = [this](int t) { return int(std::lround(t * m_x)); };
    // headerTop stays fixed. With m_y at 2, a top of 1035 becomes 450 + 585 × 2 = 1620.
    const auto y = [this](int t) { return headerTop + int(std::lround((t - headerTop) * m_y)); };
    const int left = x(place.x());
    const int top = y(place.y());
    return QRect(left, top, int(std::lround(place.width() * m_x)),
                 int(std::lround(place.height() * m_y)));
}

QRect Stretch::px(const QRect &place) const
{
    return ::px(twips(place));
}

AlertFrameBounds alertFrameBounds(int cell, const Stretch &stretch)
{
    // Saturday's column gives the grid's right side.
    const QRect saturday = stretch.twips(listBox(6));
    return {stretch.twips(listBox(cell)).topLeft(), stretch.twips(listBox(0)).left(),
            saturday.left(), saturday.width()};
}

} // namespace MonthGridLayout
