#pragma once

#include <QColor>

// How far apart two colours stand for the eye, as the web's accessibility guidelines
// measure it: from 1 (the same) to 21 (black on white). Text wants 4.5 at least.
double contrastRatio(const QColor &a, const QColor &b);

// Black or white, whichever stands further from the fill: text that can be read on it.
QColor readableTextOn(const QColor &fill);

// Text wants 4.5 at least, large text and the marks that are not text (focus outlines,
// the edges of controls) 3.
constexpr double textContrast = 4.5;
constexpr double markContrast = 3;

// The colour nearest to `colour` (of its hue and saturation, darker or lighter) that stands
// at least `ratio` from `against`; `colour` itself when it does.
QColor nearestStandingOut(const QColor &colour, const QColor &against, double ratio);
