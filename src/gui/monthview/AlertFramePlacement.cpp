#include "AlertFramePlacement.h"

#include "MonthGridLayout.h"

QPoint alertFramePlace(int ClickedDay)
{
    const QRect cell = MonthGridLayout::listBox(ClickedDay);
    const QRect saturday = MonthGridLayout::listBox(6);
    int left = ClickedDay % 7 == 0 ? MonthGridLayout::listBox(0).left() : cell.left() - 700;
    if (left + alertFrameWidth > saturday.left() + saturday.width())
        left = saturday.left() - 1400;
    const int top = ClickedDay >= 35 ? cell.top() - 1500 : cell.top() - 400;
    return QPoint(left, top);
}
