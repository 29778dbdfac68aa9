#pragma once

#include <QIcon>
#include <QPixmap>

// The program's picture, a bell with a clock face, drawn at run time so the program needs
// no icon files.
class ProgramIcon
{
public:
    // Every size the desktop is likely to ask for.
    static QIcon icon();
    // The picture on a transparent square of side by side pixels.
    static QPixmap pixmap(int side);
};
