#pragma once

#include <QPoint>

// A button drawn as a face over its shadow with a label on the face: pressing moves the
// face onto the shadow. Positions are in twips, relative to the container.
struct ShapeButton {
    QPoint face;
    QPoint label;
    QPoint shadow;
    bool faceBorder = false; // the face's border is drawn only while it is pressed
};

// A raised face (its Left 45 left of the shadow's) moves onto the shadow and shows its
// border; the label moves 45 right and 45 down. Otherwise nothing happens.
void PressShapeButton(ShapeButton &button);
// A pressed face (on the shadow) moves 45 left and 45 up and hides its border; the label
// takes the face's Top and moves 45 left. Otherwise nothing happens.
void ReleaseShapeButton(ShapeButton &button);
