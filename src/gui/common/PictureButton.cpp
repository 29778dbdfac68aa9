/*
 * Draws a button as a centred picture, its caption over it, and either a one-pixel frame while
 * pressed or the style's focus frame.
 */
#include "PictureButton.h"

#include "FocusMark.h"

#include <QPainter>

PictureButton::PictureButton(const QString &picturePath, const QString &caption, QWidget *parent)
    : QAbstractButton(parent), m_picture(picturePath)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
}

QSize PictureButton::sizeHint() const
{
    // Without a picture that loaded, the button asks for 32 by 32.
    return m_picture.isNull() ? QSize(32, 32) : m_picture.size();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        // A picture larger than the button is drawn smaller to fit, and a smaller one is never
        // enlarged; either way it is centred.
        const QSize size = m_picture.size().boundedTo(this->size());
        const QRect place(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                          size);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(place, m_picture);
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        // The caption is drawn centred on top of the picture, in the palette's button text colour.
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
    // A pressed button shows the frame and not the focus mark, even when it has focus.
    if (isDown()) {
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1));
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one pixel so that the frame's right and bottom edges fall inside the button.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else if (hasFocus()) {
        drawFocusMark(this, painter);
    }
}
