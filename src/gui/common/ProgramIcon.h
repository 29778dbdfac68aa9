#pragma once

#include <QIcon>
#include <QPixmap>

class QPainter;

// The program's picture, a bell with a clock face, drawn at run time so the program needs
// no icon files.
class ProgramIcon
{
public:
    // The sizes the icon offers, the ones a desktop is likely to ask for.
    static constexpr int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
    // The icon at any size, each drawn once, the first time it is asked for. Copies of
    // one icon share what it has drawn.
    static QIcon icon();
    // The picture on a transparent square of side by side pixels.
    static QPixmap pixmap(int side);
    // Draws the picture into the square (0, 0, side, side) of any paint device.
    static void paint(QPainter &painter, qreal side);
};
