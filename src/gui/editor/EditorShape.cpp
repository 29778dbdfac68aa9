/*
 * A widget that paints one rectangle, rounded by a fixed radius: an optional solid background,
 * then the fill brush with the border pen over it. Each setter compares with what it holds and
 * repaints only on a change.
 */
#include "EditorShape.h"

#include <QPainter>

EditorShape::EditorShape(qreal cornerRadius, QWidget *parent)
    : QWidget(parent), m_radius(cornerRadius)
{
    // Clicks and moves fall through to the widgets beneath, as the shape only decorates.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EditorShape::setFill(const QColor &colour, Qt::BrushStyle pattern, const QColor &background)
{
    const QBrush fill(colour, pattern);
    if (fill == m_fill && background == m_background)
        return;
    m_fill = fill;
    m_background = background;
    update();
}

void EditorShape::setBorder(const QPen &pen)
{
    if (pen == m_border)
        return;
    m_border = pen;
    update();
}

void EditorShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Antialiasing is used only for rounded corners, so square shapes keep sharp pixel edges.
    painter.setRenderHint(QPainter::Antialiasing, m_radius > 0);
    // The stroke is centred on the outline, so insetting by half the pen width keeps it inside the
    // widget: a 2-pixel pen insets by 1.
    const qreal inset = m_border.style() == Qt::NoPen ? 0 : m_border.widthF() / 2;
    const QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.setPen(Qt::NoPen);
    // The background goes under the fill, so a patterned fill shows it in the gaps between its
    // lines rather than the window behind.
    if (m_background.isValid()) {
        painter.setBrush(m_background);
        painter.drawRoundedRect(area, m_radius, m_radius);
    }
    painter.setBrush(m_fill);
    painter.setPen(m_border);
    painter.drawRoundedRect(area, m_radius, m_radius);
}
