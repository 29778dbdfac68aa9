#pragma once

class QPainter;
class QWidget;

// The style's dotted focus frame just inside a control that draws itself: where the keys go.
void drawFocusMark(QWidget *control, QPainter &painter);
