/*
 * Moves a shape button's face, label and border between raised and pressed places; each step acts
 * only from the other state, so repeated presses or releases change nothing.
 */
#include "ShapeButton.h"

namespace {

constexpr int depth = 45;

} // namespace

void PressShapeButton(ShapeButton &button)
{
    if (button.face.x() != button.shadow.x() - depth)
        return;
    button.face = button.shadow;
    button.faceBorder = true;
    button.label += QPoint(depth, depth);
}

void ReleaseShapeButton(ShapeButton &button)
{
    if (button.face.x() != button.shadow.x())
        return;
    button.face -= QPoint(depth, depth);
    button.faceBorder = false;
    // The label's Top is reset to the face's, not moved back by 45.
    button.label = QPoint(button.label.x() - depth, button.face.y());
}
