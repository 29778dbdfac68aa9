/*
 * Computes a window's inside rectangle, centred in the screen's free area less the window's frame
 * and cut down to fit there, and applies it to a widget on its screen, or on the primary screen
 * when it has none.
 */
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// The inside is centred in the area less the frame: area (0, 0, 1280, 984) with frame (8, 31, 8,
// 8) leaves (8, 31, 1264, 945); a wanted 800 by 600 then lands at (240, 203).
QRect fitOnScreen(QSize wanted, const QMargins &frame, const QRect &available)
{
    const QRect inside = available.marginsRemoved(frame);
    const QSize size = wanted.boundedTo(inside.size());
    return QRect(inside.left() + (inside.width() - size.width()) / 2,
                 inside.top() + (inside.height() - size.height()) / 2, size.width(),
                 size.height());
}

void fitOnScreen(QWidget *window, QSize wanted)
{
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window not shown yet has no frame: its geometries are the same.
    const QRect outside = window->frameGeometry();
    const QRect inside = window->geometry();
    // The frame is the difference between the frame geometry and the inside geometry on each side.
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    window->setGeometry(fitOnScreen(wanted, frame, screen->availableGeometry()));
}
