/*
 * A QGroupBox that paints itself: two rectangles one pixel apart, dark then light, make the etched
 * line, and the caption is drawn in the frame's own font and colour over a gap clipped out of the
 * top line. The controls inside keep the widget's font, since the caption font is used only here.
 */
#include "EditorFrame.h"

#include <QPainter>

namespace {

constexpr int captionLeft = 8;

} // namespace

EditorFrame::EditorFrame(QWidget *parent, const QString &caption, const QFont &captionFont,
                         const QColor &captionColour)
    : QGroupBox(caption, parent), m_captionFont(captionFont), m_captionColour(captionColour)
{
}

void EditorFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(m_captionFont);
    const bool captioned = !title().isEmpty();
    // The caption is measured with the caption font, not the widget's, and starts 8 pixels in from
    // the left.
    const QRect caption(captionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());
    // The line runs through the middle of the caption, and breaks for it.
    const int lineTop = captioned ? caption.center().y() : 0;
    if (captioned)
        painter.setClipRegion(QRegion(rect()) - caption.adjusted(-2, 0, 2, 0));
    // The right and bottom edges are pulled in by 2 so the light copy, shifted one pixel right and
    // down, still lies inside the widget.
    const QRect line = rect().adjusted(0, lineTop, -2, -2);
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(line);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(line.translated(1, 1));
    if (!captioned)
        return;
    painter.setClipping(false);
    painter.setFont(m_captionFont);
    painter.setPen(m_captionColour);
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter, title());
}
