/*
 * Places the alert frame in twips beside a day cell: column 0 at the grid's left, pulled back
 * inside on the right, higher in the last row.
 */
#include "AlertFramePlacement.h"

QPoint alertFramePlace(int ClickedDay, const AlertFrameBounds &bounds)
{
    int left = ClickedDay % 7 == 0 ? bounds.firstColumnLeft : bounds.cell.x() - 700;
    if (left + alertFrameWidth > bounds.lastColumnLeft + bounds.lastColumnWidth)
        left = bounds.lastColumnLeft - 1400;
    const int top = ClickedDay >= 35 ? bounds.cell.y() - 1500 : bounds.cell.y() - 400;
    return QPoint(left, top);
}
