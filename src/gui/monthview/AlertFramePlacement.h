#pragma once

#include <QPoint>

// Where the alert frame goes beside day cell ClickedDay, in twips: left of the cell, or
// flush with the grid in the Sunday column, kept inside the grid on the right, and above
// the cell, further up in the last row.
QPoint alertFramePlace(int ClickedDay);

constexpr int alertFrameWidth = 3165;
constexpr int alertFrameHeight = 2490;
// A hidden frame is parked here, outside the window.
constexpr int alertFrameParkedLeft = -20000;
