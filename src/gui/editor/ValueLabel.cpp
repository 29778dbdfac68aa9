/*
 * Draws a value label's backdrop and border beneath QLabel's own text, and refits the font for
 * each new value so that it fits inside the border.
 */
#include "ValueLabel.h"

#include "gui/common/FitText.h"

#include <QPainter>

ValueLabel::ValueLabel(const QPixmap &backdrop, const QFont &font, QWidget *parent)
    : QLabel(parent), m_backdrop(backdrop), m_font(font)
{
    setFont(font);
    setContentsMargins(1, 1, 1, 1); // inside the border
}

void ValueLabel::setValue(const QString &text)
{
    // An unchanged value skips the refit and the repaint.
    if (text == this->text())
        return;
    // The fit starts from the unshrunk font each time, and two more pixels are spared inside the
    // one-pixel margins.
    setFont(fontToFit(m_font, text, contentsRect().width() - 2));
    setText(text);
}

void ValueLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        painter.drawPixmap(rect(), m_backdrop);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    QLabel::paintEvent(event);
}
