#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window of the wanted inside size goes in a screen's free area (the screen less
// its panels): centred, and made smaller where the area cannot hold it with its frame.
// Returns the window's inside, as QWidget::setGeometry takes it.
QRect fitOnScreen(QSize wanted, const QMargins &frame, const QRect &available);

// Places the window so, on its screen, with its frame as far as the desktop has told it.
void fitOnScreen(QWidget *window, QSize wanted);
