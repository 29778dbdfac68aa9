#include "PressLabel.h"

#include "gui/common/FocusMark.h"

#include <QPainter>

PressLabel::PressLabel(QWidget *parent) : QAbstractButton(parent)
{
    // Tab reaches it and Space works it; a click leaves the focus in the box typed in.
    setFocusPolicy(Qt::TabFocus);
}

void PressLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text());
    if (hasFocus())
        drawFocusMark(this, painter);
}
