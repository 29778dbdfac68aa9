/*
 * Draws the style's focus frame one pixel inside the control's edges, with the control's own
 * palette and state.
 */
#include "FocusMark.h"

#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

void drawFocusMark(QWidget *control, QPainter &painter)
{
    QStyleOptionFocusRect focus;
    focus.initFrom(control);
    focus.rect = control->rect().adjusted(1, 1, -1, -1);
    control->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, control);
}
