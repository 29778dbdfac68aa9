#include "PictureControl.h"

#include "gui/common/FocusMark.h"

#include <QIcon>
#include <QPainter>

PictureControl::PictureControl(const QPixmap &picture, QWidget *parent)
    : QAbstractButton(parent), m_picture(picture)
{
    // Tab reaches it and Space works it; a click leaves the focus in the box typed in.
    setFocusPolicy(Qt::TabFocus);
}

void PictureControl::setBorderShown(bool shown)
{
    if (shown == m_border)
        return;
    m_border = shown;
    update();
}

void PictureControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture.isNull()) {
        // A disabled arrow is drawn faded, as the toolkit fades a disabled icon.
        const QPixmap shown =
            isEnabled() ? m_picture
                        : QIcon(m_picture).pixmap(m_picture.deviceIndependentSize().toSize(),
                                                  devicePixelRatio(), QIcon::Disabled);
        const QRect place(QPoint(0, 0), shown.deviceIndependentSize().toSize());
        painter.drawPixmap(place.translated(rect().center() - place.center()), shown);
    }
    if (m_border) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else if (hasFocus()) {
        drawFocusMark(this, painter);
    }
}
