#pragma once

#include <QColor>

// How far apart two colours stand for the eye, as the web's accessibility guidelines
// measure it: from 1 (the same) to 21 (black on white). Text wants 4.5 at least.
double contrastRatio(const QColor &a, const QColor &b);

// Black or white, whichever stands further from the fill: text that can be read on it.
QColor readableTextOn(const QColor &fill);
