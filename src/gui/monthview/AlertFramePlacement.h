#pragma once

#include <QPoint>

// What the frame is fitted to, in twips: the day cell it belongs beside, and the lefts of
// the grid's first and last columns with the last one's width.
struct AlertFrameBounds {
    QPoint cell; // the top left of the day cell's list
    int firstColumnLeft = 0;
    int lastColumnLeft = 0;
    int lastColumnWidth = 0;
};

// Where the alert frame goes beside day cell ClickedDay, in twips: left of the cell, or
// flush with the grid in the Sunday column, kept inside the grid on the right, and above
// the cell, further up in the last row.
QPoint alertFramePlace(int ClickedDay, const AlertFrameBounds &bounds);

constexpr int alertFrameWidth = 3165;
constexpr int alertFrameHeight = 2490;
// A hidden frame is parked here, outside the window.
constexpr int alertFrameParkedLeft = -20000;
