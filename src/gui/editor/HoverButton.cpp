/*
 * Keeps the current look's tag and picture: a mouse move switches to the hover look, a press
 * forces the normal one, and setLook reads a picture file only when the tag changes or is forced.
 * The paint stretches the picture over the whole button, drops it a pixel while down, and draws
 * the style's focus rectangle over it.
 */
#include "HoverButton.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

HoverButton::HoverButton(const QString &caption, const QString &imagesDir, Look normal, Look hover,
                         QWidget *parent)
    : QPushButton(caption, parent), m_images(imagesDir), m_normal(std::move(normal)),
      m_hover(std::move(hover)), m_picture(m_images.filePath(m_normal.file))
{
    // Tracking delivers moves while no mouse button is held, which the hover look needs.
    setMouseTracking(true);
}

void HoverButton::setLook(const Look &look, bool always)
{
    // The tag is taken before the file is read, so a file that cannot be read is not read again on
    // every move.
    if (!always && m_tag == look.tag)
        return;
    m_tag = look.tag;
    const QPixmap picture(m_images.filePath(look.file));
    if (picture.isNull())
        return;
    m_picture = picture;
    update();
}

void HoverButton::mouseMoveEvent(QMouseEvent *event)
{
    setLook(m_hover, false);
    QPushButton::mouseMoveEvent(event);
    event->accept(); // a move over the button is not a move over the window
}

void HoverButton::mousePressEvent(QMouseEvent *event)
{
    // A press reloads the normal picture even when its tag is already current.
    setLook(m_normal, true);
    QPushButton::mousePressEvent(event);
}

void HoverButton::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // Pressed, the picture sinks by a pixel.
    const QPoint sunk = isDown() ? QPoint(1, 1) : QPoint();
    painter.drawPixmap(QRect(sunk, size()), m_picture);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus rectangle lies 4 pixels inside the edge and moves with the sunk picture.
        focus.rect = rect().adjusted(4, 4, -4, -4).translated(sunk);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
